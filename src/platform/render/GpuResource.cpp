#include "platform/render/GpuResource.h"

namespace hh {

namespace {
std::vector<GpuReleaseQueue::Entry>& queue() {
    static std::vector<GpuReleaseQueue::Entry> q;
    return q;
}
}  // namespace

GpuResource::~GpuResource() {
    if (gpu_.a || gpu_.b || gpu_.c || gpu_.d) GpuReleaseQueue::Push(gpuKind(), gpu_);
}

void GpuReleaseQueue::Push(GpuResource::Kind kind, const GpuNames& names) { queue().push_back({kind, names}); }

std::vector<GpuReleaseQueue::Entry> GpuReleaseQueue::Take() {
    std::vector<Entry> out;
    out.swap(queue());
    return out;
}

}  // namespace hh

#include "platform/render/GpuResource.h"

namespace hh {

namespace {
// Never freed: resources held in statics die after everything else at exit
// and still push their names here.
std::vector<GpuReleaseQueue::Entry>& queue() {
    static auto* q = new std::vector<GpuReleaseQueue::Entry>();
    return *q;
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

#include "flow/KeyBindingFile.h"

#include <filesystem>
#include <optional>

#include "platform/store/Files.h"
#include "platform/store/SettingsStore.h"

namespace hh::game::KeyBindingFile {

namespace {

/// The bindings of this run while the settings are not on disk, with the store they belong to.
struct Session {
    const SettingsStore* store = nullptr;
    std::string text;
};
std::optional<Session>& session() {
    static std::optional<Session> s;
    return s;
}

}  // namespace

std::string UserPath() {
    const SettingsStore& store = SettingsStore::Current();
    if (store.isInMemory() || store.path().empty()) return {};
    return (std::filesystem::path(store.path()).parent_path() / kFileName).string();
}

std::string Load(std::string* error, std::string* source) {
    if (auto& s = session(); s && s->store == &SettingsStore::Current()) {
        if (source) *source = "this run's bindings";
        return s->text;
    }
    const std::string user = UserPath();
    if (!user.empty() && Files::FileExists(user)) {
        std::string why;
        if (auto text = Files::ReadAllText(user, kDefaultReadCap, &why)) {
            if (source) *source = user;
            return *text;
        }
        // An unreadable copy of the player's falls back to the shipped bindings.
    }
    if (source) *source = kFileName;
    auto text = StreamingAssets::ReadAllText(kFileName, kDefaultReadCap, error);
    return text ? *text : std::string();
}

bool Save(const GameKeyManager& keys, std::string* error) {
    const std::string text = WriteJsonRecord(keys) + "\n";
    const std::string user = UserPath();
    if (user.empty()) {
        session() = Session{&SettingsStore::Current(), text};
        return true;
    }
    return Files::WriteAllText(user, text, error);
}

void ForgetSession() { session().reset(); }

}  // namespace hh::game::KeyBindingFile

// Where the key-binding file "GameKeyManager" is read from and written to.
//
// The game ships one in the streaming assets. The player's own bindings (the
// menu's key page) go beside the settings file, so an installed copy, whose
// streaming assets cannot be written, and a copy run from the source tree,
// whose assets are under version control, both keep their own files. While
// the settings live in memory only (scripts, tests) the bindings live in
// memory for the run as well. Reading takes the player's copy when there is
// one, else the shipped file.
//
// A write goes to a temporary file that is renamed over the old one: a failed
// write leaves the old bindings as they were, and says why.
#pragma once

#include <string>

#include "flow/GameKeyManager.h"

namespace hh::game::KeyBindingFile {

/// The file name, in the streaming assets and beside the settings.
inline constexpr const char* kFileName = "GameKeyManager";

/// The player's copy: the settings file's folder and the file name; empty for an in-memory store.
std::string UserPath();
/// The text of the player's copy, or of the shipped file; empty with the reason in `error`
/// when neither can be read. `source` gets where it came from.
std::string Load(std::string* error = nullptr, std::string* source = nullptr);
/// Writes the player's copy; false with the reason (the old copy stays).
bool Save(const GameKeyManager& keys, std::string* error = nullptr);
/// Forgets the bindings kept in memory (a new in-memory store, tests).
void ForgetSession();

}  // namespace hh::game::KeyBindingFile

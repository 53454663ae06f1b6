#pragma once
// Writing a whole file so that it survives concurrent saves, a killed program and a full disk.
#include <string>
#include <string_view>

namespace kv {

// The first words of a writer's messages, in the language of the window that shows them. The
// file's or the folder's name follows, then, where the system gives one, its reason in brackets.
struct ReplacementTexts {
    const char* writeProtected;    // the file may not be written
    const char* folderTakesNoFile; // the folder takes no new file
    const char* fileLeftAsItWas;   // after "; ", where such a folder holds the file already
    const char* cannotCreate;
    const char* cannotWrite;
};

// Writes `bytes` as the file `name`, or as the file a symbolic link of that name points to (the
// link stays). The bytes go to a new file in the target's folder, which is flushed to the disk
// and then put in the target's place in one rename, so that a reader sees either the old file or
// the new one whole; the new file keeps the old one's access rights. A failure leaves the old
// file as it was and no temporary file behind.
//
// The new file is unnamed where the system offers that, and gets its name, "<name>.kvtmp-"
// followed by eight hexadecimal digits, just before the rename; where the system does not, it is
// named for the whole write. A program ended between the two leaves that file behind. The save
// holds an advisory lock (flock) on it while it lives, and every save removes the "<name>.kvtmp-*"
// files of its target that no process holds locked, never one that another save still writes.
//
// Refused with FileError, the old file kept: a file without write permission (also for the
// superuser, who could write it), "<writeProtected><name>"; a folder that takes no new file,
// "<folderTakesNoFile><folder> (<reason>)", followed by "; <fileLeftAsItWas><name>" where the file
// exists, since rewriting it in place would leave it torn if the program ended or the power
// failed during the write. Otherwise "<cannotCreate>" or "<cannotWrite>" with the name and the
// reason.
void replaceFile(const std::string& name, std::string_view bytes, const ReplacementTexts& texts);

} // namespace kv

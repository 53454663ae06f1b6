#pragma once
// Writing a whole file so that it survives concurrent saves, a killed program and a full disk.
#include <string>
#include <string_view>

namespace kv {

// Writes `bytes` as the file `name`, or as the file a symbolic link of that name points to (the
// link stays). The bytes go to a new, unnamed file in the target's folder, which is flushed to
// the disk and then put in the target's place in one rename, so that a reader sees either the
// old file or the new one whole; the new file keeps the old one's access rights. A failure, or
// the end of the program during the write, leaves the old file as it was and no temporary file
// behind. Where the folder takes no new file but the file itself may be written, the file is
// rewritten in place and its old content put back if that fails.
//
// FileError names the file and gives the system's reason: "Datei ist schreibgeschützt: <name>"
// for a file without write permission (also for the superuser, who could write it), "Ordner
// nimmt keine neue Datei auf: <folder> (<reason>)" for a new file in such a folder, otherwise
// "Datei kann nicht erstellt werden: " or "Datei kann nicht geschrieben werden: " with the name
// and the reason.
void replaceFile(const std::string& name, std::string_view bytes);

} // namespace kv

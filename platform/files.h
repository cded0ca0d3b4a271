// Files and folders.  DOS-style names met in data and settings (a drive
// letter, '\' separators, any letter case) are mapped to Linux paths here
// and nowhere else.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

inline constexpr char kDirSep = '/';

// Maps a DOS-style or native path to a native one: '\' becomes '/', a
// leading drive letter ("C:") is dropped, and each component that does not
// exist with its exact name is matched without regard to letter case.
std::string NativePath(const char* path);

std::string CurrentDir();
// 0, or the error number.
int SetCurrentDir(const char* path);
int MakeDir(const char* path);

struct FileInfo {
  int64_t size;
  int year, month, day, hour, minute, second;  // last modification, local time
};
enum class Access { Exists, Missing, Denied, Other };
Access FileAccess(const char* path, int* err = nullptr);
bool IsDirectory(const char* path);
bool StatFile(const char* path, FileInfo* info);

// A file opened for appending writes, created when missing, that no other
// process may write while it is open (other processes may read it).  Used
// for the error log: a second process gets AppendDenied and takes the next
// name.
enum class AppendOpen { Ok, Denied, Failed };
struct AppendFile {
  int fd = -1;
};
AppendOpen OpenExclusiveAppend(const char* path, AppendFile* file, int* err);
// Whole write; false on failure.
bool AppendWrite(AppendFile* file, const void* data, std::size_t n);
bool AppendFlush(AppendFile* file);
void AppendClose(AppendFile* file);

// Full path of the running program's file.
std::string ProgramPath();

// The default folder of what the program writes: $XDG_DATA_HOME/quillaner,
// else $HOME/.local/share/quillaner; empty when neither is set.
std::string DefaultDataRoot();
// The path made absolute against the current folder, without a trailing
// separator (the root stays "/").
std::string AbsolutePath(const std::string& path);
// Makes the folder with its missing parents and checks that a file can be
// made and removed in it.  False with the system's reason otherwise;
// nothing is made anywhere else.
bool PrepareWritableFolder(const std::string& path, std::string* why);

// Last error number of the C library and its text.
int LastErrno();
std::string ErrnoText(int err);

}  // namespace platform

// Folders and paths.  Folder and file names are kept in the program code
// page like every other text and become native (UTF-8) names only when the
// system is called (OsPath / FromOsPath).
#pragma once
#include <string>

#include "env/program/environment.h"

// ChangeDir flags.
enum : int { kChangeDirLog = 0x4000, kChangeDirSilent = 0x8000 };
// SwitchDir kinds.
enum : int { kDirShared = 3, kDirPrintSettings = 4 };

int ChangeDir(DirRecord* rec, unsigned logCode, int flags);
void SaveDir();
int RestoreDir();
int SwitchDir(int kind, unsigned logCode);
DirRecord* TransDir(const char* path, DirRecord* rec);
// flags: 1 a first directory, 2 a second directory, 4 a file name; the parts
// follow in that order (texts or message ids).
char* MergePath(char* buffer, int size, int flags, ...);
const char* ExtractDirQStr(const char* path);
int PathEXTCmp(const char* path, const char* extension);
const char* WorkDirQStr();
char* ConvXmlExportName(char* name);
int GetFileOutputName(char* buffer, int size, const char* defaultName, int exportFlag);
int EnvFileExists(const char* path);
int EnvFileAccess(const char* path);

// A code-page path as the system's native path, and back.
std::string OsPath(const char* cpPath);
std::string FromOsPath(const std::string& native);

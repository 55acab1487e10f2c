#pragma once
// Hands over from the running program to the downloaded one: starts the new
// program and leaves a hidden script behind that deletes the old file once
// the old program has ended.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "update/self_delete_script.h"

namespace norvak {

// This process's program file.
std::wstring RunningProgramPath();

// Starts the program in its own folder with `arguments` (already quoted as
// a command line) without waiting; false when it could not be started.
bool StartProgram(const std::wstring& programPath, const std::wstring& arguments = {});

// What this process was started with after its program name.
std::wstring RunningProgramArguments();

// Puts the checked download, held by `verified` (OpenHeldProgram), in the
// place of `programPath` and starts it there with `start`: the program file
// is renamed aside (a running program can be renamed, not replaced), the
// download renamed through its own handle to the program's name, so what
// starts is what was checked. The retired old file's path, which the caller
// deletes once this program has ended. On any failure what was moved is put
// back, so the old program stays where its shortcuts point, and the download
// stays under its own name; empty then.
std::optional<std::wstring> SwapInAndStart(HANDLE verified, const std::wstring& download,
                                           const std::wstring& programPath,
                                           const std::function<bool(const std::wstring&)>& start);

// Deletes what earlier updates in place of `programPath` left beside it
// (downloads cut short, old programs their script could not delete); a file
// still in use stays.
void RemoveUpdateLeftovers(const std::wstring& programPath);

// Whether a new file can be made in `folder` (a copy under Program Files run
// by a standard user cannot).
bool CanWriteFolder(const std::wstring& folder);

// Writes the deleting script for `programPath` under the user's temporary
// folder, with a name no other file had (a fixed shared path could be
// planted or raced), and starts it hidden without waiting. The script's path
// when it was started; empty also when a path cannot be named in the
// script's code page, not even by its short form.
std::optional<std::wstring> StartSelfDeleteScript(const std::wstring& programPath, int tries = kSelfDeleteTries);

}  // namespace norvak

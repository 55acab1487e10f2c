#include "diagnostics/crash_report_win.h"

#include <windows.h>
#include <dbghelp.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>

#include "diagnostics/log_writer_win.h"
#include "update/unique_handle_win.h"
#include "web/wide_text_win.h"

namespace norvak {
namespace {

// Our own codes for the runtime's faults, raised so that every fault reaches
// the one filter with the faulting thread's context for the dump.
constexpr DWORD kFailedNewCode = 0xE0000101;
constexpr DWORD kTerminateCode = 0xE0000102;
constexpr DWORD kPureCallCode = 0xE0000103;
constexpr DWORD kInvalidParameterCode = 0xE0000104;
constexpr DWORD kAbortCode = 0xE0000105;
// What an uncaught C++ exception raises under this compiler.
constexpr DWORD kGccThrowCode = 0x20474343;

struct CrashTarget {
  std::wstring folder;
  std::atomic<LogWriter*> log{nullptr};
};

CrashTarget* crashTarget = nullptr;  // set once, never freed
std::atomic<bool> crashing{false};

const char* FaultName(DWORD code) {
  switch (code) {
    case EXCEPTION_ACCESS_VIOLATION: return "access violation";
    case EXCEPTION_STACK_OVERFLOW: return "stack overflow";
    case EXCEPTION_INT_DIVIDE_BY_ZERO: return "integer division by zero";
    case EXCEPTION_ILLEGAL_INSTRUCTION: return "illegal instruction";
    case EXCEPTION_IN_PAGE_ERROR: return "in-page error";
    case kFailedNewCode: return "out of memory (new failed)";
    case kTerminateCode: return "std::terminate (an exception nobody caught)";
    case kPureCallCode: return "pure virtual call";
    case kInvalidParameterCode: return "invalid parameter to the C runtime";
    case kAbortCode: return "abort";
    case kGccThrowCode: return "uncaught C++ exception";
    default: return "unhandled exception";
  }
}

std::wstring DumpFileName() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  wchar_t name[64];
  std::swprintf(name, 64, L"crash-%04u%02u%02u-%02u%02u%02u-%lu.dmp", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond, GetCurrentProcessId());
  return name;
}

bool WriteDump(const std::wstring& path, EXCEPTION_POINTERS* info, DWORD faultingThread) {
  // Loaded only now: a process that never crashes never pays for it.
  HMODULE dbghelp = LoadLibraryW(L"dbghelp.dll");
  if (!dbghelp) return false;
  auto writeDump =
      reinterpret_cast<decltype(&MiniDumpWriteDump)>(reinterpret_cast<void*>(GetProcAddress(dbghelp, "MiniDumpWriteDump")));
  FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!writeDump || !file) return false;
  MINIDUMP_EXCEPTION_INFORMATION exception{faultingThread, info, FALSE};
  return writeDump(GetCurrentProcess(), GetCurrentProcessId(), file.Get(), MiniDumpNormal,
                   info ? &exception : nullptr, nullptr, nullptr) != FALSE;
}

void WriteMark(const std::wstring& folder, const std::wstring& dumpName) {
  const std::wstring path = folder + L"\\" + kCrashMarkFileName;
  FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return;
  const std::string text = FromWideText(dumpName, CP_UTF8);
  DWORD written = 0;
  WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  FlushFileBuffers(file.Get());
}

struct Fault {
  EXCEPTION_POINTERS* info;
  DWORD thread;
};

// The line first: if the dump itself fails or hangs, the reason is kept.
void Report(const Fault& fault) {
  EXCEPTION_POINTERS* info = fault.info;
  const CrashTarget& target = *crashTarget;
  LogWriter* log = target.log.load();
  const DWORD code = info ? info->ExceptionRecord->ExceptionCode : 0;
  const std::wstring dumpName = DumpFileName();
  char where[96];
  std::snprintf(where, sizeof where, " (code 0x%08lX at %p), thread %lu", static_cast<unsigned long>(code),
                info ? info->ExceptionRecord->ExceptionAddress : nullptr, fault.thread);
  if (log) {
    log->WriteNowAndFlush("crash", std::string(FaultName(code)) + where + "; dump " +
                                              FromWideText(dumpName, CP_UTF8));
  }
  CreateDirectoryW(target.folder.c_str(), nullptr);
  const bool dumped = WriteDump(target.folder + L"\\" + dumpName, info, fault.thread);
  const DWORD error = GetLastError();
  if (log && !dumped) {
    log->WriteNowAndFlush("crash", "the dump could not be written (error " + std::to_string(error) + ")");
  }
  WriteMark(target.folder, dumpName);
}

DWORD WINAPI ReportingThread(LPVOID fault) {
  Report(*static_cast<const Fault*>(fault));
  return 0;
}

// Reported from a thread of its own: the faulting thread's stack may be
// used up (a stack overflow) or broken, and a dump is best taken from
// outside the thread it shows.
void ReportFault(EXCEPTION_POINTERS* info) {
  Fault fault{info, GetCurrentThreadId()};
  KernelHandle thread(CreateThread(nullptr, 256 * 1024, ReportingThread, &fault, 0, nullptr));
  if (!thread) {
    Report(fault);
    return;
  }
  WaitForSingleObject(thread.Get(), 120000);
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* info) {
  // A second fault (another thread, or this report itself) ends the
  // process at once: one report is what there is time for.
  const DWORD code = info ? info->ExceptionRecord->ExceptionCode : kTerminateCode;
  if (!crashing.exchange(true) && crashTarget) ReportFault(info);
  // Nothing of the program runs after a fault: no shutdown, no atexit.
  TerminateProcess(GetCurrentProcess(), code);
  return EXCEPTION_EXECUTE_HANDLER;
}

[[noreturn]] void Raise(DWORD code) {
  RaiseException(code, EXCEPTION_NONCONTINUABLE, 0, nullptr);
  TerminateProcess(GetCurrentProcess(), code);
  for (;;) {
  }
}

void OnFailedNew() { Raise(kFailedNewCode); }
[[noreturn]] void OnTerminate() { Raise(kTerminateCode); }
void __cdecl OnPureCall() { Raise(kPureCallCode); }
void __cdecl OnInvalidParameter(const wchar_t*, const wchar_t*, const wchar_t*, unsigned int, uintptr_t) {
  Raise(kInvalidParameterCode);
}
void __cdecl OnAbortSignal(int) { Raise(kAbortCode); }

// Deeper and deeper until the stack is gone; the volatile buffer keeps each
// frame from being optimised away, the volatile flag the compiler from
// seeing that it never ends.
volatile bool deeper = true;
int Recurse(int depth) {
  if (!deeper) return depth;
  volatile char frame[4096];
  frame[0] = static_cast<char>(depth);
  return Recurse(depth + 1) + frame[0];
}

}  // namespace

void InstallCrashReporting(const std::wstring& logFolder, LogWriter* log) {
  crashTarget = new CrashTarget;
  crashTarget->folder = logFolder;
  crashTarget->log = log;
  SetUnhandledExceptionFilter(OnUnhandledException);
  std::set_new_handler(OnFailedNew);
  std::set_terminate(OnTerminate);
  _set_purecall_handler(OnPureCall);
  _set_invalid_parameter_handler(OnInvalidParameter);
  std::signal(SIGABRT, OnAbortSignal);
  // No box of the system's over ours: the report is the program's.
  SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
}

void DetachCrashLog() {
  if (crashTarget) crashTarget->log = nullptr;
}

bool CrashForTest(std::string_view fault) {
  if (fault == "access-violation") {
    int* volatile nowhere = nullptr;
    *nowhere = 1;
  } else if (fault == "uncaught-exception") {
    throw std::runtime_error("test crash");
  } else if (fault == "failed-new") {
    volatile std::size_t tooMuch = static_cast<std::size_t>(PTRDIFF_MAX);
    char* never = new char[tooMuch];
    never[0] = 0;
  } else if (fault == "stack-overflow") {
    Recurse(0);
  } else if (fault == "abort") {
    std::abort();
  } else {
    return false;
  }
  return false;
}

}  // namespace norvak

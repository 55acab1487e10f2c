#pragma once
// The GDI+ flat API, reached by exported name at first use: the program does
// not import gdiplus.dll, so it starts (and draws nothing) where GDI+ is
// missing. Only the mingw declarations are used, for types and prototypes.
#include <windows.h>

#include <gdiplus.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace norvak {

// Status of the most recent flat call made through the drawing layer on this
// thread (0 = Ok): the UI thread draws, and a picture may be decoded on a
// thread of its own while a window is made.
extern thread_local Gdiplus::GpStatus gfxLastStatus;

namespace gfx_detail {

// The address of an export of gdiplus.dll, loading the library on first use;
// null when the library or the export is missing.
void* FlatAddress(const char* name);

template <std::size_t N>
struct FlatName {
  char text[N];
  constexpr FlatName(const char (&name)[N]) { std::copy_n(name, N, text); }
};

// One cached address per flat function for the whole program.
template <FlatName Name, typename Fn>
Fn FlatFunction() {
  // Through void*: FARPROC and the GDI+ prototypes share the WINAPI
  // convention, and this keeps GCC's function-cast check quiet.
  static const Fn address = reinterpret_cast<Fn>(FlatAddress(Name.text));
  return address;
}

// Calls a flat function that returns a status and records that status. A
// missing function reports NotImplemented and does nothing.
template <typename Fn, typename... Args>
Gdiplus::GpStatus CallFlat(Fn fn, Args... args) {
  gfxLastStatus = fn ? fn(args...) : Gdiplus::NotImplemented;
  return gfxLastStatus;
}

inline bool IsOk(Gdiplus::GpStatus status) { return status == Gdiplus::Ok; }

// Records a status for a call the layer refused to make (bad arguments);
// always false.
inline bool Refuse(Gdiplus::GpStatus status = Gdiplus::InvalidParameter) {
  gfxLastStatus = status;
  return false;
}

}  // namespace gfx_detail

}  // namespace norvak

#define NORVAK_GDIP_FN(name) \
  (::norvak::gfx_detail::FlatFunction<#name, decltype(&::Gdiplus::DllExports::name)>())

// Calls the named flat function, records its status, and is true when Ok.
// (A query may ignore the result: the status stays in gfxLastStatus.)
#define GDIP_OK(name, ...) \
  ::norvak::gfx_detail::IsOk(::norvak::gfx_detail::CallFlat(NORVAK_GDIP_FN(name), __VA_ARGS__))

// Throughput of the ranged downloader on one served file, with 5 parts and
// with 1, beside WinINet's own ceiling (one GET read into memory). The
// figures of the download's earlier shapes are recorded in the README.
// Usage: ranged_download_bench ADDRESS TARGET RUNS [VARIANT]
// Prints one line per variant: the name, the MiB/s of each run, the median.
// With VARIANT (a name's start, e.g. "client") only the variants named so.
#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "update/ranged_download_win.h"
#include "web/wide_text_win.h"

namespace {

struct Variant {
  const char* name;
  int parts;
};

// The HTTP stack's own ceiling: one GET read to the end into memory.
double MeasurePlainRead(const std::string& address) {
  LARGE_INTEGER frequency, start, stop;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  HINTERNET internet = InternetOpenA("", INTERNET_OPEN_TYPE_PRECONFIG_WITH_NO_AUTOPROXY, nullptr, nullptr, 0);
  HINTERNET url = InternetOpenUrlA(internet, address.c_str(), nullptr, 0,
                                   INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0);
  std::vector<char> buffer(1 << 20);
  std::uint64_t total = 0;
  DWORD count = 0;
  while (url && InternetReadFile(url, buffer.data(), static_cast<DWORD>(buffer.size()), &count) && count > 0) {
    total += count;
  }
  if (url) InternetCloseHandle(url);
  InternetCloseHandle(internet);
  QueryPerformanceCounter(&stop);
  double seconds = static_cast<double>(stop.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
  return static_cast<double>(total) / 1048576.0 / seconds;
}

// MiB/s of one download, 0 when it failed.
double MeasureOnce(const std::string& address, const std::wstring& target, int parts) {
  HANDLE ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  int status = 99;
  std::uint64_t total = 0;
  LARGE_INTEGER frequency, start, stop, first{};
  // Every run starts without the target, as aria2c's runs do (the script
  // removes its file) and as the update's does: cutting the last run's
  // 64 MiB file down cost about 50 ms under Wine, inside the timed part.
  DeleteFileW(target.c_str());
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  norvak::RangedDownload(
      address, target, parts,
      [&](int code, std::uint64_t length, std::uint64_t) {
        if (code == norvak::kDownloadProgress) {
          if (first.QuadPart == 0) QueryPerformanceCounter(&first);
          return;
        }
        status = code;
        total = length;
        SetEvent(ended);
      });
  WaitForSingleObject(ended, INFINITE);
  QueryPerformanceCounter(&stop);
  CloseHandle(ended);
  if (status != norvak::kDownloadFinished) return 0;
  if (std::getenv("NORVAK_BENCH_FIRST")) {
    std::printf(" [first byte %.0f ms]", static_cast<double>(first.QuadPart - start.QuadPart) * 1000.0 /
                                             static_cast<double>(frequency.QuadPart));
  }
  double seconds = static_cast<double>(stop.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
  return static_cast<double>(total) / 1048576.0 / seconds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: ranged_download_bench ADDRESS TARGET RUNS [VARIANT]\n");
    return 2;
  }
  const std::string address = argv[1];
  const std::wstring target = norvak::ToWideText(argv[2]);
  const int runs = std::max(1, std::atoi(argv[3]));
  const char* only = argc > 4 ? argv[4] : "";
  const Variant variants[] = {
      {"client, 5 parts", 5},
      {"client, 1 part", 1},
  };
  auto chosen = [&](const char* name) { return std::string_view(name).starts_with(only); };
  if (chosen("WinINet")) {
    std::vector<double> rates;
    std::printf("%-34s", "WinINet one GET into memory");
    for (int run = 0; run < runs; ++run) {
      rates.push_back(MeasurePlainRead(address));
      std::printf(" %7.1f", rates.back());
    }
    std::sort(rates.begin(), rates.end());
    std::printf("   median %7.1f MiB/s\n", rates[rates.size() / 2]);
  }
  for (const Variant& variant : variants) {
    if (!chosen(variant.name)) continue;
    std::vector<double> rates;
    std::printf("%-34s", variant.name);
    for (int run = 0; run < runs; ++run) {
      rates.push_back(MeasureOnce(address, target, variant.parts));
      std::printf(" %7.1f", rates.back());
      std::fflush(stdout);
    }
    std::sort(rates.begin(), rates.end());
    std::printf("   median %7.1f MiB/s\n", rates[rates.size() / 2]);
  }
  return 0;
}

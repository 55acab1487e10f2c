#include "update/ranged_download_win.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "update/download_plan.h"
#include "update/unique_handle_win.h"

namespace norvak {

namespace {

// Sent with every request of a job.
constexpr char kRequestHeaders[] =
    "Accept: */*\r\nAccept-Language: zh-cn\r\nAccept-Encoding: gzip, deflate\r\n"
    "User-Agent: Mozilla/4.0(compatible; MSIE 6.0; Windows NT 5.0; MyIE2; .NET CLR 1.1.4322)";
constexpr DWORD kUrlFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE;
constexpr DWORD kPollMilliseconds = 100;

class CriticalSection {
 public:
  CriticalSection() { InitializeCriticalSection(&section_); }
  ~CriticalSection() { DeleteCriticalSection(&section_); }
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;
  CRITICAL_SECTION* Get() { return &section_; }

 private:
  CRITICAL_SECTION section_;
};

class ScopedLock {
 public:
  explicit ScopedLock(CriticalSection& section) : section_(section.Get()) { EnterCriticalSection(section_); }
  ~ScopedLock() { LeaveCriticalSection(section_); }
  ScopedLock(const ScopedLock&) = delete;
  ScopedLock& operator=(const ScopedLock&) = delete;

 private:
  CRITICAL_SECTION* section_;
};

class MappedView {
 public:
  MappedView(HANDLE mapping, std::uint64_t offset, std::uint64_t size)
      : address_(MapViewOfFile(mapping, FILE_MAP_WRITE, static_cast<DWORD>(offset >> 32),
                               static_cast<DWORD>(offset), static_cast<SIZE_T>(size))) {}
  ~MappedView() {
    if (address_) UnmapViewOfFile(address_);
  }
  MappedView(const MappedView&) = delete;
  MappedView& operator=(const MappedView&) = delete;
  std::uint8_t* Bytes() const { return static_cast<std::uint8_t*>(address_); }

 private:
  void* address_;
};

// One per download, shared by the coordinator and the workers (each holds a
// reference, so the lock outlives the last thread that touches it). Fields
// below `lock` are read and written only while holding it.
struct DownloadJob {
  std::string address;
  DownloadCallback callback;
  DownloadTuning tuning;
  // One internet session for the job: asking for the connection state costs
  // tens of milliseconds on some systems, and a shared session lets the
  // workers reuse the server connections of earlier blocks.
  InternetHandle internet;
  FileHandle file;
  KernelHandle mapping;
  HeapHandle heap;  // the workers' read buffers
  std::uint64_t total = 0;
  std::uint64_t blocks = 0;
  int parts = 0;

  CriticalSection lock;
  CONDITION_VARIABLE changed = CONDITION_VARIABLE_INIT;
  int active = 0;
  int state = 0;  // 0 running, -1 failed
  std::uint64_t nextBlock = 0;
  std::uint64_t received = 0;
  bool acknowledged = false;
};

using JobReference = std::shared_ptr<DownloadJob>;

InternetHandle OpenInternet() {
  DWORD connection = 0;
  InternetGetConnectedState(&connection, 0);
  DWORD access = (connection & INTERNET_CONNECTION_PROXY) ? INTERNET_OPEN_TYPE_PRECONFIG
                                                          : INTERNET_OPEN_TYPE_PRECONFIG_WITH_NO_AUTOPROXY;
  return InternetHandle(InternetOpenA("", access, nullptr, nullptr, 0));
}

InternetHandle OpenAddress(const InternetHandle& internet, const std::string& address, const std::string& headers) {
  return InternetHandle(InternetOpenUrlA(internet.Get(), address.c_str(), headers.c_str(),
                                         static_cast<DWORD>(headers.size()), kUrlFlags, 0));
}

DWORD QueryNumber(const InternetHandle& url, DWORD query) {
  DWORD value = 0;
  DWORD size = sizeof(value);
  if (!HttpQueryInfoA(url.Get(), query | HTTP_QUERY_FLAG_NUMBER, &value, &size, nullptr)) return 0;
  return value;
}

// Waits on the job's condition until `done` holds. Polling mode only looks
// every 100 ms; signalled mode also wakes when a worker reports a change.
template <typename Condition>
void WaitUntil(DownloadJob& job, Condition done) {
  while (!done()) {
    if (job.tuning.signalledWaits) {
      SleepConditionVariableCS(&job.changed, job.lock.Get(), kPollMilliseconds);
    } else {
      LeaveCriticalSection(job.lock.Get());
      Sleep(kPollMilliseconds);
      EnterCriticalSection(job.lock.Get());
    }
  }
}

void AddReceived(DownloadJob& job, std::uint64_t count, bool& stop) {
  ScopedLock hold(job.lock);
  job.received += count;
  if (job.callback) job.callback(kDownloadProgress, job.total, job.received);
  stop = job.state == -1;
}

// Reads the block chunk by chunk, each written through its own short-lived
// view at an aligned offset, so workers need no file position and no lock.
bool FetchThroughChunkViews(DownloadJob& job, HINTERNET url, std::uint64_t block) {
  const std::uint64_t start = DownloadBlockRange(block).first;
  void* buffer = HeapAlloc(job.heap.Get(), 0, job.tuning.readSize);
  if (!buffer) return false;
  bool ok = true;
  for (std::uint64_t done = 0;;) {
    DWORD count = 0;
    if (!InternetReadFile(url, buffer, job.tuning.readSize, &count)) {
      ok = false;
      break;
    }
    if (count == 0) break;
    const std::uint64_t position = start + done;
    // A server that ignores Range sends bytes beyond the block (or the file).
    if (!ChunkFitsBlock(block, position, count, job.total)) {
      ok = false;
      break;
    }
    ViewWindow window = ChunkViewWindow(position, count);
    {
      MappedView view(job.mapping.Get(), window.offset, window.size);
      if (!view.Bytes()) {
        ok = false;
        break;
      }
      std::memcpy(view.Bytes() + window.delta, buffer, count);
    }
    done += count;
    bool stop = false;
    AddReceived(job, count, stop);
    if (stop) break;
  }
  HeapFree(job.heap.Get(), 0, buffer);
  return ok;
}

// Maps the block once and reads straight into it.
bool FetchIntoBlockView(DownloadJob& job, HINTERNET url, std::uint64_t block) {
  const std::uint64_t start = DownloadBlockRange(block).first;
  const std::uint64_t length = std::min(kDownloadBlockSize, job.total - start);
  MappedView view(job.mapping.Get(), start, length);
  if (!view.Bytes()) return false;
  for (std::uint64_t done = 0;;) {
    DWORD count = 0;
    const std::uint64_t room = length - done;
    if (room == 0) {
      // The block is full: anything more means the server ignored Range.
      char probe = 0;
      return InternetReadFile(url, &probe, 1, &count) && count == 0;
    }
    const DWORD want = static_cast<DWORD>(std::min<std::uint64_t>(room, job.tuning.readSize));
    if (!InternetReadFile(url, view.Bytes() + done, want, &count)) return false;
    if (count == 0) return true;
    done += count;
    bool stop = false;
    AddReceived(job, count, stop);
    if (stop) return true;
  }
}

bool FetchBlock(DownloadJob& job, std::uint64_t block) {
  ByteRange range = DownloadBlockRange(block);
  std::string headers = std::string(kRequestHeaders) + "\r\nRange:bytes=" + std::to_string(range.first) + "-" +
                        std::to_string(range.last);
  InternetHandle url = OpenAddress(job.internet, job.address, headers);
  if (!url) return false;
  // An error page is not part of the file (200 comes from a server that
  // ignores Range; the chunk checks catch that on a file of several blocks).
  DWORD status = QueryNumber(url, HTTP_QUERY_STATUS_CODE);
  if (status != 200 && status != 206) return false;
  return job.tuning.viewPerBlock ? FetchIntoBlockView(job, url.Get(), block)
                                 : FetchThroughChunkViews(job, url.Get(), block);
}

DWORD WINAPI WorkerMain(LPVOID parameter) {
  JobReference job(std::move(*static_cast<JobReference*>(parameter)));
  delete static_cast<JobReference*>(parameter);
  std::uint64_t block = 0;
  {
    ScopedLock hold(job->lock);
    block = job->nextBlock;
    ++job->active;
    job->acknowledged = true;
    WakeAllConditionVariable(&job->changed);
  }
  bool ok = FetchBlock(*job, block);
  ScopedLock hold(job->lock);
  if (!ok) job->state = -1;
  --job->active;
  WakeAllConditionVariable(&job->changed);
  return 0;
}

bool StartThread(LPTHREAD_START_ROUTINE routine, const JobReference& job) {
  auto* parameter = new JobReference(job);
  HANDLE thread = CreateThread(nullptr, 0, routine, parameter, 0, nullptr);
  if (!thread) {
    delete parameter;
    return false;
  }
  CloseHandle(thread);
  return true;
}

void HandOutBlocks(DownloadJob& job, const JobReference& reference) {
  ScopedLock hold(job.lock);
  for (std::uint64_t count = 0; count < job.blocks;) {
    WaitUntil(job, [&] { return job.active < job.parts || job.state == -1; });
    if (job.state == -1) break;
    ++count;
    job.nextBlock = count;
    job.acknowledged = false;
    if (!StartThread(WorkerMain, reference)) {
      job.state = -1;
      break;
    }
    // The next block number is published only once this worker has its own.
    WaitUntil(job, [&] { return job.acknowledged; });
    if (!job.tuning.signalledWaits) {
      LeaveCriticalSection(job.lock.Get());
      Sleep(kPollMilliseconds);
      EnterCriticalSection(job.lock.Get());
    }
  }
  WaitUntil(job, [&] { return job.active == 0; });
}

DWORD WINAPI CoordinatorMain(LPVOID parameter) {
  JobReference job(std::move(*static_cast<JobReference*>(parameter)));
  delete static_cast<JobReference*>(parameter);
  HandOutBlocks(*job, job);
  // Every worker has ended: nothing else touches the job's fields now.
  const bool finished = job->state == 0 && job->received == job->total;
  const std::uint64_t total = job->total;
  const std::uint64_t received = job->received;
  DownloadCallback callback = std::move(job->callback);
  job->mapping.Reset();
  job->file.Reset();
  job->internet.Reset();
  job->heap.Reset();
  job.reset();
  if (callback) {
    if (finished) {
      callback(kDownloadFinished, total, received);
    } else {
      callback(kDownloadFailed, 0, 0);
    }
  }
  return 0;
}

bool IsSuccess(DWORD status) { return status >= 200 && status <= 299; }

// The file's length from a HEAD request: only the headers travel. (Closing a
// GET after its headers makes the server send the whole file anyway, and
// some HTTP stacks read it all before the close returns.) Empty when HEAD is
// refused or names no length.
std::optional<DWORD> MeasureWithHead(const InternetHandle& internet, const std::string& address) {
  URL_COMPONENTSA parts{};
  parts.dwStructSize = sizeof(parts);
  parts.dwHostNameLength = 1;
  parts.dwUrlPathLength = 1;
  parts.dwExtraInfoLength = 1;
  if (!InternetCrackUrlA(address.c_str(), 0, 0, &parts)) return std::nullopt;
  if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return std::nullopt;
  const std::string host(parts.lpszHostName, parts.dwHostNameLength);
  std::string object = std::string(parts.lpszUrlPath, parts.dwUrlPathLength) +
                       std::string(parts.lpszExtraInfo ? parts.lpszExtraInfo : "", parts.dwExtraInfoLength);
  if (object.empty()) object = "/";
  InternetHandle connection(InternetConnectA(internet.Get(), host.c_str(), parts.nPort, nullptr, nullptr,
                                             INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection) return std::nullopt;
  DWORD flags = kUrlFlags | (parts.nScheme == INTERNET_SCHEME_HTTPS ? INTERNET_FLAG_SECURE : 0);
  InternetHandle request(
      HttpOpenRequestA(connection.Get(), "HEAD", object.c_str(), nullptr, nullptr, nullptr, flags, 0));
  if (!request || !HttpSendRequestA(request.Get(), kRequestHeaders, sizeof(kRequestHeaders) - 1, nullptr, 0)) {
    return std::nullopt;
  }
  if (!IsSuccess(QueryNumber(request, HTTP_QUERY_STATUS_CODE))) return std::nullopt;
  DWORD length = QueryNumber(request, HTTP_QUERY_CONTENT_LENGTH);
  if (length == 0) return std::nullopt;
  return length;
}

// The file's length from the answer to a plain GET, whose body is not read;
// 0 when the answer names none. Empty when the address cannot be opened or
// answers with an error.
std::optional<DWORD> MeasureWithGet(const InternetHandle& internet, const std::string& address) {
  InternetHandle url = OpenAddress(internet, address, kRequestHeaders);
  if (!url) return std::nullopt;
  if (!IsSuccess(QueryNumber(url, HTTP_QUERY_STATUS_CODE))) return std::nullopt;
  return QueryNumber(url, HTTP_QUERY_CONTENT_LENGTH);
}

bool Fail(const DownloadCallback& callback) {
  if (callback) callback(kDownloadFailed, 0, 0);
  return false;
}

}  // namespace

bool RangedDownload(const std::string& address, const std::wstring& targetPath, int parts,
                    DownloadCallback callback, const DownloadTuning& tuning) {
  InternetHandle internet = OpenInternet();
  if (!internet) return Fail(callback);
  std::optional<DWORD> total = MeasureWithHead(internet, address);
  if (!total) total = MeasureWithGet(internet, address);
  if (!total) return Fail(callback);
  FileHandle file(CreateFileW(targetPath.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return Fail(callback);
  // An empty or unmeasured file cannot be fetched in blocks.
  if (*total == 0) return Fail(callback);
  // The mapping grows the file to its full length.
  KernelHandle mapping(CreateFileMappingW(file.Get(), nullptr, PAGE_READWRITE, 0, *total, nullptr));
  if (!mapping) return Fail(callback);

  auto job = std::make_shared<DownloadJob>();
  job->heap.Reset(HeapCreate(0, 0, 0));
  if (!job->heap) return Fail(callback);
  job->address = address;
  job->callback = callback;
  job->tuning = tuning;
  if (job->tuning.readSize == 0) job->tuning.readSize = kDownloadChunkSize;
  job->internet = std::move(internet);
  job->file = std::move(file);
  job->mapping = std::move(mapping);
  job->total = *total;
  job->blocks = DownloadBlockCount(*total);
  job->parts = DownloadWorkerCount(parts, job->blocks);
  if (!StartThread(CoordinatorMain, job)) {
    job.reset();
    return Fail(callback);
  }
  return true;
}

}  // namespace norvak

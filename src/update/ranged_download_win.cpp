#include "update/ranged_download_win.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "update/download_plan.h"
#include "update/unique_handle_win.h"
#include "update/wininet_request_win.h"

namespace norvak {

namespace {

// Sent with every request of a job.
constexpr char kRequestHeaders[] =
    "Accept: */*\r\nAccept-Language: zh-cn\r\nAccept-Encoding: gzip, deflate\r\n"
    "User-Agent: Mozilla/4.0(compatible; MSIE 6.0; Windows NT 5.0; MyIE2; .NET CLR 1.1.4322)";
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
  ServerAddress server;
  DownloadCallback callback;
  DownloadTuning tuning;
  // One internet session for the job: the connection state is asked once,
  // and the workers' connections share its time-outs.
  InternetHandle internet;
  FileHandle file;
  KernelHandle mapping;
  HeapHandle heap;  // the read buffers
  std::uint64_t total = 0;
  std::uint64_t blocks = 0;
  int parts = 0;

  CriticalSection lock;
  CONDITION_VARIABLE changed = CONDITION_VARIABLE_INIT;
  int active = 0;
  int state = 0;  // 0 running, -1 failed
  std::uint64_t nextBlock = 0;  // the last block handed out
  std::uint64_t received = 0;
  RateFloor rate{0, 0};  // sampled by the coordinator
};

using JobReference = std::shared_ptr<DownloadJob>;

// Called with the lock held: a job that has fallen below the rate floor
// fails, and its workers stop at their next chunk.
void CheckRate(DownloadJob& job) {
  if (job.state == 0 && !job.rate.Sample(GetTickCount64(), job.received)) job.state = -1;
}

// Waits on the job's condition until `done` holds, sampling the rate a few
// times per window. Polling mode only looks every 100 ms; signalled mode
// wakes when a worker reports a change.
template <typename Condition>
void WaitUntil(DownloadJob& job, Condition done) {
  const DWORD samplePause = std::max<DWORD>(job.tuning.rateWindowMs / 8, 1);
  while (!done()) {
    if (job.tuning.signalledWaits) {
      SleepConditionVariableCS(&job.changed, job.lock.Get(), samplePause);
    } else {
      LeaveCriticalSection(job.lock.Get());
      Sleep(std::min(kPollMilliseconds, samplePause));
      EnterCriticalSection(job.lock.Get());
    }
    CheckRate(job);
  }
}

// Reads what has arrived, at most `want` bytes, waiting only until something
// has: a plain read waits for all `want` bytes, which a server sending a byte
// now and then can drag out for ever, past any rate check (a worker that
// never returns holds the job's final report). The price, measured under
// Wine, whose buffer makes these 8 KiB reads: about a quarter of the speed
// on loopback (some 100 MiB/s), none on a link throttled to 4 MiB/s per
// connection. 0 bytes: the answer ended.
bool ReadArrived(HINTERNET request, void* buffer, DWORD want, DWORD& count) {
  count = 0;
  DWORD available = 0;
  if (!InternetQueryDataAvailable(request, &available, 0, 0)) return false;
  if (available == 0) return true;
  return InternetReadFile(request, buffer, std::min(available, want), &count);
}

// Adds the bytes and reports them; false once another worker has failed.
bool AddReceived(DownloadJob& job, std::uint64_t count) {
  ScopedLock hold(job.lock);
  job.received += count;
  if (job.callback) job.callback(kDownloadProgress, job.total, job.received);
  return job.state == 0;
}

std::uint64_t BlockLength(const DownloadJob& job, std::uint64_t block) {
  const std::uint64_t start = DownloadBlockRange(block).first;
  return std::min(kDownloadBlockSize, job.total - start);
}

// Reads the block chunk by chunk, each written through its own short-lived
// view at an aligned offset, so workers need no file position and no lock.
bool FetchThroughChunkViews(DownloadJob& job, HINTERNET request, std::uint64_t block) {
  const std::uint64_t start = DownloadBlockRange(block).first;
  void* buffer = HeapAlloc(job.heap.Get(), 0, job.tuning.readSize);
  if (!buffer) return false;
  bool ok = true;
  for (std::uint64_t done = 0;;) {
    DWORD count = 0;
    if (!ReadArrived(request, buffer, job.tuning.readSize, count)) {
      ok = false;
      break;
    }
    if (count == 0) {
      ok = done == BlockLength(job, block);
      break;
    }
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
    if (!AddReceived(job, count)) break;
  }
  HeapFree(job.heap.Get(), 0, buffer);
  return ok;
}

// Reads the block into a buffer and writes each chunk at its own offset:
// workers share the file handle and need no lock, as with views.
bool FetchWithPositionedWrites(DownloadJob& job, HINTERNET request, std::uint64_t block) {
  const std::uint64_t start = DownloadBlockRange(block).first;
  const std::uint64_t length = BlockLength(job, block);
  void* buffer = HeapAlloc(job.heap.Get(), 0, job.tuning.readSize);
  if (!buffer) return false;
  bool ok = false;
  for (std::uint64_t done = 0;;) {
    DWORD count = 0;
    if (done == length) {
      // The block is full: anything more means the server ignored Range.
      ok = InternetReadFile(request, buffer, 1, &count) && count == 0;
      break;
    }
    const DWORD want = static_cast<DWORD>(std::min<std::uint64_t>(length - done, job.tuning.readSize));
    if (!ReadArrived(request, buffer, want, count) || count == 0) break;
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(start + done);
    at.OffsetHigh = static_cast<DWORD>((start + done) >> 32);
    DWORD written = 0;
    if (!WriteFile(job.file.Get(), buffer, count, &written, &at) || written != count) break;
    done += count;
    if (!AddReceived(job, count)) {
      ok = true;
      break;
    }
  }
  HeapFree(job.heap.Get(), 0, buffer);
  return ok;
}

// Maps the block once and reads straight into it. A block that ends early
// fails at once (the connection cannot carry the next block).
bool FetchIntoBlockView(DownloadJob& job, HINTERNET request, std::uint64_t block) {
  const std::uint64_t length = BlockLength(job, block);
  MappedView view(job.mapping.Get(), DownloadBlockRange(block).first, length);
  if (!view.Bytes()) return false;
  for (std::uint64_t done = 0;;) {
    DWORD count = 0;
    const std::uint64_t room = length - done;
    if (room == 0) {
      // The block is full: anything more means the server ignored Range.
      char probe = 0;
      return InternetReadFile(request, &probe, 1, &count) && count == 0;
    }
    const DWORD want = static_cast<DWORD>(std::min<std::uint64_t>(room, job.tuning.readSize));
    if (!ReadArrived(request, view.Bytes() + done, want, count) || count == 0) return false;
    done += count;
    if (!AddReceived(job, count)) return true;
  }
}

bool FetchBlock(DownloadJob& job, const InternetHandle& connection, std::uint64_t block) {
  ByteRange range = DownloadBlockRange(block);
  std::string headers = std::string(kRequestHeaders) + "\r\nRange:bytes=" + std::to_string(range.first) + "-" +
                        std::to_string(range.last);
  InternetHandle request = SendRequest(connection, job.server, "GET", headers, job.tuning.stallTimeoutMs);
  if (!request) return false;
  // An error page is not part of the file (200 comes from a server that
  // ignores Range; the length checks catch that on a file of several blocks).
  DWORD status = QueryNumber(request, HTTP_QUERY_STATUS_CODE);
  if (status != 200 && status != 206) return false;
  switch (job.tuning.write) {
    case DownloadTuning::BlockWrite::kChunkViews:
      return FetchThroughChunkViews(job, request.Get(), block);
    case DownloadTuning::BlockWrite::kBlockView:
      return FetchIntoBlockView(job, request.Get(), block);
    case DownloadTuning::BlockWrite::kPositionedWrites:
      break;
  }
  return FetchWithPositionedWrites(job, request.Get(), block);
}

struct WorkerStart {
  JobReference job;
  std::uint64_t block;
};

// Fetches its first block, then (with kept connections) the next unclaimed
// one over the same connection until none is left or a worker failed.
bool FetchBlocks(DownloadJob& job, std::uint64_t block) {
  InternetHandle connection = ConnectToServer(job.internet, job.server);
  if (!connection) return false;
  while (FetchBlock(job, connection, block)) {
    ScopedLock hold(job.lock);
    if (!job.tuning.keepConnections || job.state != 0 || job.nextBlock == job.blocks) return true;
    block = ++job.nextBlock;
  }
  return false;
}

DWORD WINAPI WorkerMain(LPVOID parameter) {
  std::unique_ptr<WorkerStart> start(static_cast<WorkerStart*>(parameter));
  DownloadJob& job = *start->job;
  // The connection is closed before the worker counts as ended: the job's
  // session goes only after every worker has.
  const bool ok = FetchBlocks(job, start->block);
  ScopedLock hold(job.lock);
  if (!ok) job.state = -1;
  --job.active;
  WakeAllConditionVariable(&job.changed);
  return 0;
}

// Called with the lock held: the block is handed to the new worker in its
// start parameter, so no block is fetched twice.
bool StartWorker(const JobReference& job, std::uint64_t block) {
  auto start = std::make_unique<WorkerStart>(WorkerStart{job, block});
  HANDLE thread = CreateThread(nullptr, 0, WorkerMain, start.get(), 0, nullptr);
  if (!thread) return false;
  start.release();
  CloseHandle(thread);
  return true;
}

void HandOutBlocks(const JobReference& job) {
  ScopedLock hold(job->lock);
  job->rate.Sample(GetTickCount64(), 0);
  while (job->nextBlock < job->blocks) {
    WaitUntil(*job, [&] { return job->active < job->parts || job->state != 0 || job->nextBlock == job->blocks; });
    if (job->state != 0 || job->nextBlock == job->blocks) break;
    ++job->active;
    if (!StartWorker(job, job->nextBlock + 1)) {
      --job->active;
      job->state = -1;
      break;
    }
    ++job->nextBlock;
  }
  WaitUntil(*job, [&] { return job->active == 0; });
}

DWORD WINAPI CoordinatorMain(LPVOID parameter) {
  JobReference job(std::move(*static_cast<JobReference*>(parameter)));
  delete static_cast<JobReference*>(parameter);
  HandOutBlocks(job);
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

// The file's length: from a HEAD request, where only the headers travel
// (closing a GET after its headers makes the server send the whole file
// anyway, and some HTTP stacks read it all before the close returns); when
// HEAD is refused or names no length, from a GET whose body is not read.
// 0 when neither names a length; empty when the server cannot be reached or
// answers with an error.
std::optional<std::uint64_t> MeasureFile(const InternetHandle& internet, const ServerAddress& server,
                                         DWORD timeoutMs) {
  InternetHandle connection = ConnectToServer(internet, server);
  if (!connection) return std::nullopt;
  const std::string headers = kRequestHeaders;
  InternetHandle head = SendRequest(connection, server, "HEAD", headers, timeoutMs);
  if (head && IsSuccess(QueryNumber(head, HTTP_QUERY_STATUS_CODE))) {
    if (std::uint64_t length = QueryContentLength(head).value_or(0)) return length;
  }
  head.Reset();
  InternetHandle get = SendRequest(connection, server, "GET", headers, timeoutMs);
  if (!get || !IsSuccess(QueryNumber(get, HTTP_QUERY_STATUS_CODE))) return std::nullopt;
  return QueryContentLength(get).value_or(0);
}

bool Fail(const DownloadCallback& callback) {
  if (callback) callback(kDownloadFailed, 0, 0);
  return false;
}

}  // namespace

bool RangedDownload(const std::string& address, const std::wstring& targetPath, int parts,
                    DownloadCallback callback, const DownloadTuning& tuning) {
  std::optional<ServerAddress> server = CrackServerAddress(address);
  if (!server) return Fail(callback);
  if (!tuning.cookies) server->requestFlags |= INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI;
  InternetHandle internet = OpenInternetSession(tuning.stallTimeoutMs);
  if (!internet) return Fail(callback);
  // An empty or unmeasured file cannot be fetched in blocks, and the target
  // takes its full length at once: a claim past the largest download must
  // not reserve any room in the program folder.
  std::optional<std::uint64_t> total = MeasureFile(internet, *server, tuning.stallTimeoutMs);
  if (!total || *total == 0 || *total > kLargestDownload) return Fail(callback);
  FileHandle file(CreateFileW(targetPath.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return Fail(callback);
  KernelHandle mapping;
  // The report comes after the file is closed, so the caller can delete it.
  auto failWithFile = [&] {
    mapping.Reset();
    file.Reset();
    return Fail(callback);
  };
  // The file takes its full length at once: through the mapping that views
  // need, or by setting its end.
  if (tuning.write == DownloadTuning::BlockWrite::kPositionedWrites) {
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(*total);
    if (!SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN) || !SetEndOfFile(file.Get())) return failWithFile();
  } else {
    mapping.Reset(CreateFileMappingW(file.Get(), nullptr, PAGE_READWRITE, 0, static_cast<DWORD>(*total), nullptr));
    if (!mapping) return failWithFile();
  }

  auto job = std::make_shared<DownloadJob>();
  job->heap.Reset(HeapCreate(0, 0, 0));
  if (!job->heap) return failWithFile();
  job->server = std::move(*server);
  job->callback = callback;
  job->tuning = tuning;
  if (job->tuning.readSize == 0) job->tuning.readSize = kDownloadChunkSize;
  job->rate = RateFloor(tuning.rateWindowMs, tuning.minimumBytesPerSecond);
  job->internet = std::move(internet);
  job->file = std::move(file);
  job->mapping = std::move(mapping);
  job->total = *total;
  job->blocks = DownloadBlockCount(*total);
  job->parts = DownloadWorkerCount(parts, job->blocks);
  auto* parameter = new JobReference(job);
  HANDLE coordinator = CreateThread(nullptr, 0, CoordinatorMain, parameter, 0, nullptr);
  if (!coordinator) {
    delete parameter;
    job.reset();  // the last reference: closes the file
    return Fail(callback);
  }
  CloseHandle(coordinator);
  return true;
}

}  // namespace norvak

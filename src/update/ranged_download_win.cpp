#include "update/ranged_download_win.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "diagnostics/client_log.h"
#include "update/download_plan.h"
#include "update/range_ask.h"
#include "update/unique_handle_win.h"
#include "update/wininet_request_win.h"

namespace norvak {

namespace {

// Sent with every request of a job. The file's own bytes only: the announced
// digest is over them, and a range of a compressed body is no range of the
// file.
constexpr char kRequestHeaders[] =
    "Accept: */*\r\nAccept-Language: zh-cn\r\nAccept-Encoding: identity\r\n"
    "User-Agent: Mozilla/4.0(compatible; MSIE 6.0; Windows NT 5.0; MyIE2; .NET CLR 1.1.4322)";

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

// The first request of a job, answered: it told the file's length, and its
// bytes are worker 0's run. Handed over to worker 0 with its connection, and
// with what is left of the asks of the first block.
struct FirstAnswer {
  InternetHandle connection;
  std::unique_ptr<AsyncRequest> request;  // goes before its connection
  RangeAsk ask{0};
};

// One per download, shared by the coordinator and the workers (each holds a
// reference, so the lock outlives the last thread that touches it). Fields
// below `lock` are read and written only while holding it.
struct DownloadJob {
  ServerAddress server;
  DownloadCallback callback;
  DownloadTuning tuning;
  // One asynchronous internet session for the workers: their connections
  // share its time-outs.
  InternetHandle internet;
  FileHandle file;
  std::uint64_t total = 0;
  int parts = 0;

  CriticalSection lock;
  CONDITION_VARIABLE changed = CONDITION_VARIABLE_INIT;
  int active = 0;
  int state = 0;  // 0 running, -1 failed
  std::uint64_t received = 0;
  RunPlan plan{0, 0};
  RateFloor rate{0, 0};  // sampled by the coordinator
  std::unique_ptr<FirstAnswer> first;  // until worker 0 takes it
};

using JobReference = std::shared_ptr<DownloadJob>;

bool WriteAt(HANDLE file, const void* bytes, DWORD count, std::uint64_t position) {
  // Workers share the file handle: each write names its own offset.
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(position);
  at.OffsetHigh = static_cast<DWORD>(position >> 32);
  DWORD written = 0;
  return WriteFile(file, bytes, count, &written, &at) && written == count;
}

enum class RunEnd {
  kFailed,
  kBroken,   // the connection broke before every byte asked was written
  kDone,     // the run is written, or another worker failed the job
  kTheRest,  // the bytes past the run's end are no longer asked for
};

std::string RangeHeaders(ByteRange asked) {
  return std::string(kRequestHeaders) + "\r\nRange:bytes=" + std::to_string(asked.first) + "-" +
         std::to_string(asked.last);
}

// A request of the job: it stops waiting once a worker has failed the job.
std::unique_ptr<AsyncRequest> MakeRequest(DownloadJob& job) {
  return std::make_unique<AsyncRequest>(job.tuning.stallTimeoutMs, [&job] {
    ScopedLock hold(job.lock);
    return job.state == 0;
  });
}

bool JobRuns(DownloadJob& job) {
  ScopedLock hold(job.lock);
  return job.state == 0;
}

// No content coding applied: a server or proxy that compresses whatever the
// request said would otherwise have its bytes written as the file's.
bool BodyIsUnencoded(const InternetHandle& answer) {
  const std::optional<std::vector<std::string>> codings = QueryEveryText(answer, HTTP_QUERY_CONTENT_ENCODING);
  return codings && std::all_of(codings->begin(), codings->end(),
                                [](const std::string& coding) { return ContentEncodingIsIdentity(coding); });
}

// Writes the answer to a request for the bytes from ask.Position() up to
// `askedEnd` (exclusive, within the file), block by block. After each block
// the plan says whether the worker goes on: another worker may have taken the
// back of its run, and then it stops at that boundary. The plan may also go
// on past what was asked (the first request asks for the first block alone):
// the worker then asks for the rest of its run.
RunEnd WriteAnswer(DownloadJob& job, AsyncRequest& request, int worker, RangeAsk& ask, std::uint64_t askedEnd) {
  for (;;) {
    const std::uint64_t blockEnd =
        std::min((ask.Position() / kDownloadBlockSize + 1) * kDownloadBlockSize, job.total);
    bool goesOn = false;
    while (ask.Position() < blockEnd) {
      DWORD count = 0;
      const DWORD want =
          static_cast<DWORD>(std::min<std::uint64_t>(blockEnd - ask.Position(), kDownloadReadSize));
      // 0 bytes before the block is full: the answer ended short.
      if (!request.Read(want, count) || count == 0) return RunEnd::kBroken;
      if (!WriteAt(job.file.Get(), request.Data(), count, ask.Position())) return RunEnd::kFailed;
      ask.Wrote(count);
      ScopedLock hold(job.lock);
      job.received += count;
      if (job.callback) job.callback(kDownloadProgress, job.total, job.received);
      if (job.state != 0) return RunEnd::kDone;
      if (ask.Position() == blockEnd) goesOn = job.plan.FinishBlock(worker);
    }
    const bool askedMore = blockEnd < askedEnd;
    if (goesOn && askedMore) continue;
    if (!goesOn && askedMore) {
      request.DropArrived();
      return RunEnd::kTheRest;
    }
    // Every byte asked is written: anything more means the answer was longer
    // than it said, while a connection lost now has cost nothing.
    DWORD count = 0;
    return request.Read(1, count) && count > 0 ? RunEnd::kFailed : RunEnd::kDone;
  }
}

// Asks for the bytes from ask.Position() to the end of the worker's run in
// one request and writes the answer.
RunEnd AskAndWrite(DownloadJob& job, const InternetHandle& connection, int worker, RangeAsk& ask) {
  ByteRange asked;
  {
    ScopedLock hold(job.lock);
    if (job.state != 0) return RunEnd::kDone;
    asked = ask.Asked(job.plan.Current(worker));
  }
  std::unique_ptr<AsyncRequest> request = MakeRequest(job);
  if (!request->Send(connection, job.server, "GET", RangeHeaders(asked))) return RunEnd::kBroken;
  // An error page, a server that ignores Range, other bytes than asked or
  // an encoded body are not this part of the file: a server that answers so
  // would answer so again.
  const InternetHandle& answer = request->Handle();
  if (!BodyIsUnencoded(answer) ||
      !AnswerFitsRange(QueryNumber(answer, HTTP_QUERY_STATUS_CODE), QueryText(answer, HTTP_QUERY_CONTENT_RANGE),
                       asked, job.total)) {
    return RunEnd::kFailed;
  }
  return WriteAnswer(job, *request, worker, ask, std::min(asked.last + 1, job.total));
}

// Fetches the worker's run from ask.Position() (worker 0 first writes
// `answered`, the first request's answer). A connection that breaks costs
// only the bytes not yet written: they are asked again on a new connection,
// as far as the worker's run reaches by then, until the ask gives up.
RunEnd FetchRange(DownloadJob& job, InternetHandle& connection, int worker, RangeAsk ask,
                  std::unique_ptr<AsyncRequest> answered = nullptr) {
  for (;;) {
    const RunEnd end =
        answered ? WriteAnswer(job, *answered, worker, ask, std::min(kFirstRequestRange.last + 1, job.total))
                 : AskAndWrite(job, connection, worker, ask);
    answered.reset();  // the request goes before its connection
    if (end != RunEnd::kBroken) return end;
    // A wait given up because another worker failed the job is no break.
    if (!JobRuns(job)) return RunEnd::kDone;
    if (!ask.Broke()) return RunEnd::kFailed;
    connection = ConnectToServer(job.internet, job.server);
    if (!connection) return RunEnd::kFailed;
  }
}

// Called with the lock held: the rest of the worker's run, which only the
// first answer leaves unasked, else a run taken from another worker.
BlockRun NextRun(DownloadJob& job, int worker) {
  const BlockRun rest = job.plan.Current(worker);
  return rest.Empty() ? job.plan.TakeRun(worker) : rest;
}

// Fetches the worker's first run (worker 0: writes the first answer), then
// the runs it takes from others, until nothing is left or a worker failed.
// The requests share the worker's connection until one breaks; a request
// closed with bytes still coming drops it, and the next request opens a new
// one.
bool FetchRuns(DownloadJob& job, int worker, std::unique_ptr<FirstAnswer> first) {
  InternetHandle connection;
  if (first) {
    // The first answer brings the first block.
    connection = std::move(first->connection);
    const RunEnd end = FetchRange(job, connection, worker, first->ask, std::move(first->request));
    first.reset();
    if (end == RunEnd::kFailed) return false;
  } else {
    connection = ConnectToServer(job.internet, job.server);
    if (!connection) return false;
  }
  for (;;) {
    BlockRun run;
    {
      ScopedLock hold(job.lock);
      if (job.state != 0) return true;
      run = NextRun(job, worker);
    }
    if (run.Empty()) return true;
    if (FetchRange(job, connection, worker, RangeAsk(RunByteRange(run).first)) == RunEnd::kFailed) {
      return false;
    }
  }
}

struct WorkerStart {
  JobReference job;
  int worker;
  std::unique_ptr<FirstAnswer> first;  // worker 0's, closed before the job goes
};

DWORD WINAPI WorkerMain(LPVOID parameter) {
  std::unique_ptr<WorkerStart> start(static_cast<WorkerStart*>(parameter));
  DownloadJob& job = *start->job;
  // The connection is closed before the worker counts as ended: the job's
  // session goes only after every worker has.
  const bool ok = FetchRuns(job, start->worker, std::move(start->first));
  ScopedLock hold(job.lock);
  if (!ok) job.state = -1;
  --job.active;
  WakeAllConditionVariable(&job.changed);
  return 0;
}

// Called with the lock held.
bool StartWorker(const JobReference& job, int worker) {
  auto start = std::make_unique<WorkerStart>(WorkerStart{job, worker, nullptr});
  if (worker == 0) start->first = std::move(job->first);
  HANDLE thread = CreateThread(nullptr, 0, WorkerMain, start.get(), 0, nullptr);
  if (!thread) return false;
  start.release();
  CloseHandle(thread);
  return true;
}

// Starts the workers, then waits for the last to end, sampling the rate a
// few times per window: a job below the floor fails, and its workers stop
// at their next read or within a slice of their wait.
void RunWorkers(const JobReference& job) {
  ScopedLock hold(job->lock);
  job->rate.Sample(GetTickCount64(), 0);
  for (int worker = 0; worker < job->parts && job->state == 0; ++worker) {
    if (!StartWorker(job, worker)) {
      job->state = -1;
      break;
    }
    ++job->active;
  }
  const DWORD samplePause = std::max<DWORD>(job->tuning.rateWindowMs / 8, 1);
  while (job->active > 0) {
    SleepConditionVariableCS(&job->changed, job->lock.Get(), samplePause);
    if (job->state == 0 && !job->rate.Sample(GetTickCount64(), job->received)) job->state = -1;
  }
}

DWORD WINAPI CoordinatorMain(LPVOID parameter) {
  JobReference job(std::move(*static_cast<JobReference*>(parameter)));
  delete static_cast<JobReference*>(parameter);
  RunWorkers(job);
  // Every worker has ended: nothing else touches the job's fields now.
  const bool finished = job->state == 0 && job->received == job->total;
  const std::uint64_t total = job->total;
  const std::uint64_t received = job->received;
  DownloadCallback callback = std::move(job->callback);
  job->file.Reset();
  job->internet.Reset();
  job.reset();
  if (!finished) {
    LogEvent("update", "download stopped after " + std::to_string(received) + " of " + std::to_string(total) + " bytes");
  }
  if (callback) {
    if (finished) {
      callback(kDownloadFinished, total, received);
    } else {
      callback(kDownloadFailed, 0, 0);
    }
  }
  return 0;
}

// Sends the first request; one whose connection breaks before it is
// answered is sent again on a new connection.
std::unique_ptr<FirstAnswer> AskFirstBlock(DownloadJob& job) {
  auto first = std::make_unique<FirstAnswer>();
  do {
    first->request.reset();  // before its connection
    first->connection = ConnectToServer(job.internet, job.server);
    if (!first->connection) return nullptr;
    first->request = MakeRequest(job);
    if (first->request->Send(first->connection, job.server, "GET", RangeHeaders(kFirstRequestRange))) return first;
  } while (first->ask.Broke());
  return nullptr;
}

bool Fail(const DownloadCallback& callback, std::string_view reason) {
  LogEvent("update", std::string("download failed: ") + std::string(reason));
  if (callback) callback(kDownloadFailed, 0, 0);
  return false;
}

}  // namespace

bool RangedDownload(const std::string& address, const std::wstring& targetPath, int parts,
                    DownloadCallback callback, const DownloadTuning& tuning) {
  std::optional<ServerAddress> server = CrackServerAddress(address);
  if (!server) return Fail(callback, "not a download address");
  // WinINet's cookie store is consulted and written on every request, which
  // costs milliseconds per request under Wine; the update server sets none.
  server->requestFlags |= INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI;
  auto job = std::make_shared<DownloadJob>();
  job->server = std::move(*server);
  job->tuning = tuning;
  job->internet = OpenInternetSession(address, tuning.stallTimeoutMs, INTERNET_FLAG_ASYNC);
  if (!job->internet) return Fail(callback, "no Internet session");

  // The first request asks for the file from its start: its answer tells the
  // length. An empty or unmeasured file cannot be fetched in blocks, and the
  // target takes its full length at once: a claim past the largest download
  // must not reserve any room in the program folder.
  std::unique_ptr<FirstAnswer> first = AskFirstBlock(*job);
  if (!first) return Fail(callback, "the server did not answer");
  const InternetHandle& answer = first->request->Handle();
  if (!BodyIsUnencoded(answer)) return Fail(callback, "the answer is content-encoded");
  const std::optional<std::uint64_t> total =
      FileLengthFromFirstAnswer(QueryNumber(answer, HTTP_QUERY_STATUS_CODE),
                                QueryText(answer, HTTP_QUERY_CONTENT_RANGE), QueryContentLength(answer));
  if (!total || *total == 0 || *total > kLargestDownload) {
    return Fail(callback, "the answer tells no usable length (HTTP " +
                              std::to_string(QueryNumber(answer, HTTP_QUERY_STATUS_CODE)) + ")");
  }

  FileHandle file(CreateFileW(targetPath.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return Fail(callback, "the target file cannot be created (error " + std::to_string(GetLastError()) + ")");
  // The file takes its full length at once. The report comes after the file
  // is closed, so the caller can delete it.
  LARGE_INTEGER end{};
  end.QuadPart = static_cast<LONGLONG>(*total);
  if (!SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN) || !SetEndOfFile(file.Get())) {
    file.Reset();
    return Fail(callback, "the target file cannot take the length");
  }

  job->callback = callback;
  job->rate = RateFloor(tuning.rateWindowMs, tuning.minimumBytesPerSecond);
  job->file = std::move(file);
  job->total = *total;
  const std::uint64_t blocks = DownloadBlockCount(*total);
  job->parts = DownloadWorkerCount(parts, blocks);
  job->plan = RunPlan(blocks, job->parts);
  job->first = std::move(first);
  auto* parameter = new JobReference(job);
  HANDLE coordinator = CreateThread(nullptr, 0, CoordinatorMain, parameter, 0, nullptr);
  if (!coordinator) {
    delete parameter;
    job.reset();  // the last reference: closes the first request, then the file
    return Fail(callback, "no thread for the download");
  }
  CloseHandle(coordinator);
  LogEvent("update", std::to_string(*total) + " bytes in " + std::to_string(blocks) + " blocks, " +
                         std::to_string(job->parts) + " connections");
  return true;
}

}  // namespace norvak

// %BATCHJB: the batch queue's jobs. A submitted job records itself in ^QUECTRL(event,batch,job), waits
// for its start offset and enters the batch engine BATCHENG.
//
// Control record, "|"-delimited: 1 the job's process id, 2 the batch's frequency, 3 and 4 the day and the
// seconds of the recording, 5 the batch's start offset in minutes, 6 the batch's start time (seconds
// of that day, past 86400 after midnight), 7 the job's offset in minutes (JOBOFF), 8 the job's start
// time, when it has an offset.

#include <optional>
#include <string>

#include "app/errors.h"
#include "app/oslayer.h"
#include "app/session.h"
#include "hostops/bgstart.h"

namespace hostlayer::batchjob {
namespace {

struct Submission {
  std::string batch;
  std::string job;      // False for the whole batch.
  std::string version;  // 1: the job keeps its control record; above 1: the batch engine does.
};

// The launcher takes the job's error file from these; the process name is for the reader of a listing.
std::string job_parameters(const std::string& batch) {
  return fmt::format("/PRO=BATCHENG{0}/ERROR=QUEUE{0}.mje", batch);
}

Submission submission(const std::string& batch, const std::string& job, const std::string& version) {
  return {batch, job, version.empty() ? "1" : version};
}

bool is_kept_by_engine(m::Frame& m, const Submission& submission) {
  return m::is_true(m.compute(submission.version, ">", 1));
}

// A time plus minutes, in seconds, by M's arithmetic: offsets may have decimals.
std::string plus_minutes(m::Frame& m, const m::Value& seconds, const std::string& minutes) {
  return m.compute(seconds, "+", m.compute(minutes, "*", 60));
}

std::optional<std::string> record_by_engine(m::Frame& m, const Submission& submission) {
  return m.scope([&] {
    m.hide({"offset"});
    m.run("QUECTRLU^BATCHENG", m.local("EVENT").get(), submission.batch, submission.job,
          m::by_reference("offset"), m.local("JOBOFF").get());
    return m.local("offset").find();
  });
}

// Records the job, taking EVENT and JOBOFF from the entry's variables, and returns the seconds to wait.
// Nothing when version 1 finds no definition of the batch in ^QUEUE, or the engine gives no offset.
std::optional<std::string> record_job(m::Frame& m, const Submission& submission) {
  if (is_kept_by_engine(m, submission)) return record_by_engine(m, submission);
  const m::Ref batch = m.global("QUEUE", submission.batch);
  const std::string definition = batch.get();
  if (definition.empty()) return std::nullopt;
  const std::string batch_minutes = m::piece(definition, "|", 5);
  std::string offset = plus_minutes(m, 0, batch_minutes);
  const std::string event = m.local("EVENT").get();
  m.global("QUECTRL", event, submission.batch).kill();
  if (m::is_true(submission.job)) offset = plus_minutes(m, 0, m::piece(batch(submission.job).get(), "|", 10));

  const m::Horolog now = m.now();
  const std::string job_minutes = m.local("JOBOFF").get();
  std::vector<std::string> record{m.special("$job"),
                                  m::piece(definition, "|", 2),
                                  std::to_string(now.day),
                                  std::to_string(now.seconds),
                                  batch_minutes,
                                  plus_minutes(m, now.seconds, batch_minutes),
                                  job_minutes};
  if (m::is_true(job_minutes)) record.push_back(plus_minutes(m, now.seconds, job_minutes));
  m.global("QUECTRL", event, submission.batch, submission.job).set(join(record, "|"));
  return offset;
}

std::string wait_for_start(m::Frame& m, const Submission& submission) {
  const auto offset = record_job(m, submission);
  if (!offset)
    m.raise(is_kept_by_engine(m, submission)
                ? fmt::format("The batch engine gave batch {} no start offset", submission.batch)
                : fmt::format("Batch {} has no definition in ^QUEUE", submission.batch));
  return *offset;
}

void run_engine(m::Frame& m, const Submission& submission) {
  m.run("INIT^BATCHENG", m.local("%DIR").get(), submission.batch, submission.job, m.local("EVENT").get());
}

}  // namespace

M_ENTRY("SUBMIT^%BATCHJB", [](m::Frame& m, const std::string& batch, const std::string& process) {
  m.local("ER").set(bgstart::start_job(m, process, job_parameters(batch)) ? 0 : 1);
});

M_ENTRY("CTRL^%BATCHJB",
        [](m::Frame& m, const std::string& batch, const std::string& job, const std::string& version) {
          if (const auto offset = record_job(m, submission(batch, job, version)))
            m.local("offset").set(*offset);
        });

// A whole batch: waits without a lock.
M_ENTRY("INIT^%BATCHJB",
        [](m::Frame& m, const std::string& batch, const std::string& job, const std::string& version) {
          app::trap_errors_to(m, "ZT^%BATCHJB");
          const Submission one = submission(batch, job, version);
          app::wait(m, wait_for_start(m, one));
          run_engine(m, one);
        });

// One job of a batch: is seen to sleep under ZSLEEP(batch,job,$JOB), and then takes the newest engine.
M_ENTRY("SUBMITJ^%BATCHJB",
        [](m::Frame& m, const std::string& batch, const std::string& job, const std::string& version) {
          app::trap_errors_to(m, "ZT^%BATCHJB");
          const Submission one = submission(batch, job, version);
          const std::string offset = wait_for_start(m, one);
          if (!m.local("%DIR").exists()) app::current_environment(m);
          const m::Ref sleeping = m.local("ZSLEEP", batch, job, m.special("$job"));
          sleeping.lock();
          m.local("RESUB").set(0);
          app::wait(m, offset);
          sleeping.unlock();
          m.zlink("BATCHENG");
          run_engine(m, one);
        });

}  // namespace hostlayer::batchjob

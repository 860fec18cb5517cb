/*
 * Runs site updates on one worker thread so that the recording loop never waits for a build.
 * After_Pass leaves a request in asked_, Work takes it out, runs update_ without the lock and
 * leaves its failure texts in failures_ for the next After_Pass or Take_Failures. The mutex guards
 * asked_, running_ and the failures, and the one condition variable serves both the worker and
 * Wait_Until_Idle.
 */
#include "site/site_updates.h"

#include <exception>
#include <utility>

#include "base/error.h"
#include "site/site.h"
#include "utilities/report_settings.h"

namespace tallyhawk::site {

SiteUpdates::SiteUpdates(std::string directory, Update update)
    : directory_(std::move(directory)), update_(std::move(update)) {
  if (!directory_.empty()) worker_ = std::jthread([this](std::stop_token stop) { Work(stop); });
}

SiteUpdates::~SiteUpdates() {
  if (!worker_.joinable()) return;
  worker_.request_stop();  // wakes the worker; it still runs the update asked for
  worker_.join();
}

SiteUpdates SiteUpdates::From_Settings(Env& env, std::string& error) {
  try {
    // Both returns build the object in the caller's place, which the class needs because it can be
    // neither copied nor moved.
    return SiteUpdates(Read_Report_Settings(env).SiteDirectory);
  } catch (const Error& failure) {
    error = std::string(failure.what()) + " The site is not updated.";
    return SiteUpdates("");
  }
}

std::vector<std::string> SiteUpdates::Update_Whole_Site(Env& env, const std::string& directory) {
  std::vector<const GameTypeInfo*> types;
  for (const GameTypeInfo& type : kGameTypes) types.push_back(&type);
  std::vector<std::string> failures;
  for (const UnreadableEntry& entry : Build_Site(env, directory, types).unreadable)
    failures.push_back(entry.text + "; its game is left out of the site");
  return failures;
}

std::vector<std::string> SiteUpdates::After_Pass(Env& env, const PassOutcome& pass) {
  if (!directory_.empty() && !pass.recorded.empty()) {
    const std::scoped_lock lock(mutex_);
    // A single slot, not a queue: three games recorded during one update lead to one more update,
    // not three.
    asked_ = &env;
    changed_.notify_all();
  }
  return Take_Failures();
}

std::vector<std::string> SiteUpdates::Take_Failures() {
  const std::scoped_lock lock(mutex_);
  return std::exchange(failures_, {});
}

bool SiteUpdates::Idle() {
  const std::scoped_lock lock(mutex_);
  return asked_ == nullptr && !running_;
}

void SiteUpdates::Wait_Until_Idle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return asked_ == nullptr && !running_; });
}

void SiteUpdates::Work(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  // After a stop request the wait still gives true while an update is asked for, so the loop ends
  // only once asked_ is null.
  while (changed_.wait(lock, stop, [this] { return asked_ != nullptr; })) {
    Env& env = *std::exchange(asked_, nullptr);
    running_ = true;
    lock.unlock();
    std::vector<std::string> failures;
    try {
      failures = update_(env, directory_);
    } catch (const std::exception& failure) {
      failures.push_back("The site \"" + directory_ +
                         "\" could not be brought up to date: " + failure.what());
    }
    lock.lock();
    for (std::string& failure : errors_once_.New(failures)) failures_.push_back(std::move(failure));
    // Cleared under the same lock that stored the failures, so whoever sees the worker idle can
    // already take them.
    running_ = false;
    changed_.notify_all();
  }
}

}  // namespace tallyhawk::site

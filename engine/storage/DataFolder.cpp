/*
 * Keeps files by plain name in one root folder. Calls that take a name turn it into a full path
 * through path(), and an empty path from there means the name was refused and the call fails.
 * Saves go through a temporary that is synced and then renamed over the target, so a crash leaves
 * the old content or the new, not a mix. lock() decides whether this copy may replace, rename or
 * delete files, so it belongs before the first save and before removeStaleTemporaries(). Reads and
 * appends work without it.
 */
#include "engine/storage/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Writes all of text to fd, looping over short writes.
bool writeAll(int fd, std::string_view text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      // A signal arrived before any byte was written, so the same range is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    // A short write moves the window on: with 10 bytes left and 4 written, the next pass starts 4
    // bytes later with 6 to go.
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Makes a finished rename durable; failures here are not worth reporting.
void syncFolder(const fs::path& folder) {
  // The new name lives in the directory, not in the file, so the directory needs its own fsync.
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

DataFolder::DataFolder(fs::path overrideRoot)
    : root_(overrideRoot.empty() ? defaultRoot() : std::move(overrideRoot)) {}

fs::path DataFolder::defaultRoot() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A variable that is set but empty counts as unset; otherwise the root would become a relative
  // path.
  if (xdg && *xdg) return fs::path(xdg) / "kestrune";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / "kestrune";
  return fs::path("kestrune-data");
}

bool DataFolder::isSafeName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    // The system calls stop at a NUL, so "a\0b" would pass the check as one name and open another,
    // "a".
    if (c == '/' || c == '\\' || c == '\0') return false;
  }
  return true;
}

bool DataFolder::checkName(std::string_view name) const {
  if (isSafeName(name)) return true;
  // A string_view need not end in NUL, so its length is passed as the precision.
  logWarn("data folder: rejected file name \"%.*s\" (plain file names only)",
          static_cast<int>(name.size()), name.data());
  return false;
}

bool DataFolder::ensureExists() const {
  std::error_code ec;
  if (fs::is_directory(root_, ec)) return true;
  fs::create_directories(root_, ec);
  if (ec) {
    logError("data folder: cannot create %s: %s", root_.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

fs::path DataFolder::path(std::string_view name) const {
  if (!checkName(name)) return {};
  return root_ / fs::path(name);
}

bool DataFolder::exists(std::string_view name) const {
  fs::path p = path(name);
  if (p.empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

bool DataFolder::readText(std::string_view name, std::string& out, std::size_t maxBytes,
                          std::string* tooLarge) const {
  fs::path p = path(name);
  if (p.empty()) return false;
  // A failed size query is not reported here: a missing file falls through to the open below,
  // which logs it.
  std::error_code sizeError;
  auto size = fs::file_size(p, sizeError);
  if (!sizeError && size > maxBytes) {
    std::string what = std::to_string(size) + " bytes, more than the limit of " + std::to_string(maxBytes);
    // A caller that passes tooLarge does its own reporting. SettingsStore::load() relies on this
    // to tell an oversized file from an unreadable one.
    if (tooLarge) *tooLarge = what;
    else logWarn("data folder: %s not read: %s", p.c_str(), what.c_str());
    return false;
  }
  std::ifstream in(p, std::ios::binary);
  std::error_code ec;
  // Opening a directory as a stream can succeed on Linux, so it is tested for explicitly.
  if (!in || fs::is_directory(p, ec)) {
    logWarn("data folder: cannot read %s", p.c_str());
    return false;
  }
  std::ostringstream buf;
  buf << in.rdbuf();
  if (in.bad()) {
    logWarn("data folder: error while reading %s", p.c_str());
    return false;
  }
  // Assigned after the whole read succeeded, so a failed call leaves the caller's string as it
  // was.
  out = std::move(buf).str();
  return true;
}

// True means the caller must give up. The flag is mutable so that const writers can log just once.
bool DataFolder::refuseWhenReadOnly(std::string_view name) const {
  if (!readOnly_) return false;
  if (!toldReadOnly_) {
    toldReadOnly_ = true;
    logWarn("data folder: %s is in use by another running copy; %.*s and later changes are not saved by this one",
            root_.c_str(), static_cast<int>(name.size()), name.data());
  }
  return true;
}

bool DataFolder::lock() {
  // lockFd_ is set after a win and after a loss, so a repeated call returns the first outcome.
  if (lockFd_) return !readOnly_;
  if (!ensureExists()) return false;
  fs::path p = root_ / ".lock";
  int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    // Without a lock file this copy carries on as a writer; lockFd_ stays null, so a later call
    // tries again.
    logWarn("data folder: cannot open %s (%s); running without the lock", p.c_str(), std::strerror(errno));
    return true;
  }
  int rc;
  do rc = ::flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    ::close(fd);
    readOnly_ = true;
    // Holds no descriptor; being non-null, it marks the attempt as made.
    lockFd_ = std::make_shared<int>(-1);
    logWarn("data folder: %s is in use by another running copy; settings and maps are read-only here",
            root_.c_str());
    toldReadOnly_ = true;
    return false;
  }
  // Closing the descriptor releases the flock, so the deleter unlocks when the last copy goes.
  lockFd_ = std::shared_ptr<int>(new int(fd), [](int* f) {
    if (*f >= 0) ::close(*f);
    delete f;
  });
  return true;
}

int DataFolder::removeStaleTemporaries() const {
  if (readOnly_) return 0;
  int removed = 0;
  std::error_code ec;
  for (auto it = fs::directory_iterator(root_, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string n = it->path().filename().string();
    // The shortest match is ".a.tmp", 6 characters; ".lock" and a bare ".tmp" are passed over.
    if (n.size() < 6 || n[0] != '.' || n.compare(n.size() - 4, 4, ".tmp") != 0) continue;
    // Kept apart from ec, so one file that cannot be deleted does not end the loop.
    std::error_code rm;
    if (it->is_regular_file(rm) && fs::remove(it->path(), rm)) ++removed;
  }
  if (removed) logInfo("data folder: removed %d temporary file(s) left by an interrupted save", removed);
  return removed;
}

bool DataFolder::writeTextAtomic(std::string_view name, std::string_view text) const {
  if (refuseWhenReadOnly(name)) return false;
  fs::path target = path(name);
  if (target.empty() || !ensureExists()) return false;
  // In the same folder as the target, because rename is atomic only within one filesystem.
  // "settings.json" becomes ".settings.json.tmp", a form removeStaleTemporaries() recognises.
  fs::path temp = root_ / ("." + std::string(name) + ".tmp");

  const char* failedStep = nullptr;
  int err = 0;
  // Keeps the first failure with its errno, which the later close and unlink could overwrite.
  auto fail = [&](const char* step) {
    if (!failedStep) {
      failedStep = step;
      err = errno;
    }
  };
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    fail("create temporary");
  } else {
    if (!writeAll(fd, text)) fail("write");
    // Must come before the rename, or a power loss could leave the target's name on data that
    // never reached the disk.
    if (!failedStep && ::fsync(fd) != 0) fail("sync");
    // Runs after a failed write too, so the descriptor is not leaked.
    if (::close(fd) != 0) fail("close");
    if (!failedStep && ::rename(temp.c_str(), target.c_str()) != 0) fail("rename");
    if (failedStep) ::unlink(temp.c_str());
  }
  if (failedStep) {
    logError("data folder: cannot save %s (%s: %s); the old file is kept", target.c_str(),
             failedStep, std::strerror(err));
    return false;
  }
  syncFolder(root_);
  return true;
}

bool DataFolder::appendText(std::string_view name, std::string_view text) const {
  fs::path p = path(name);
  if (p.empty() || !ensureExists()) return false;
  // O_APPEND puts each write at the current end of the file, even when another process appends as
  // well. There is no temporary here, so a failure can leave part of the text behind.
  int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  bool ok = fd >= 0 && writeAll(fd, text);
  // Saved before close, which may change errno.
  int err = errno;
  if (fd >= 0) ::close(fd);
  if (!ok) {
    logError("data folder: cannot append to %s: %s", p.c_str(), std::strerror(err));
    return false;
  }
  return true;
}

bool DataFolder::rename(std::string_view from, std::string_view to) const {
  if (refuseWhenReadOnly(from)) return false;
  fs::path a = path(from);
  fs::path b = path(to);
  if (a.empty() || b.empty()) return false;
  if (::rename(a.c_str(), b.c_str()) != 0) {
    logError("data folder: cannot rename %s to %s: %s", a.c_str(), b.c_str(),
             std::strerror(errno));
    return false;
  }
  return true;
}

bool DataFolder::remove(std::string_view name) const {
  if (refuseWhenReadOnly(name)) return false;
  fs::path p = path(name);
  if (p.empty()) return false;
  // A file that is already gone is the wanted result, so ENOENT counts as success.
  if (::unlink(p.c_str()) != 0 && errno != ENOENT) {
    logError("data folder: cannot delete %s: %s", p.c_str(), std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace engine

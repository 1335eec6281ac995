/*
 * Reads, replaces and removes whole files, with relative names taken under one root folder and
 * absolute names used as they are. A write goes to a temporary file that is flushed and then
 * renamed over the target, so a reader finds the old text or the new one, not a part. The folder
 * is flushed last, because the rename itself is an entry in it. Failures come back as return
 * values, and WriteText also logs the reason.
 */
#include "engine/platform/DataFolder.h"

#include "engine/log/Log.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::atomic<std::uint64_t> changes{0};  // files written or removed, by every data folder

constexpr const char* FOLDER_NAME = "hollowhouse";

// One write may accept fewer bytes than asked: if 4 of 10 are taken, the view shrinks to the last
// 6 and the loop goes on. An interrupted call is retried; a result of 0 counts as failure, so the
// loop cannot spin.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Best effort: by now the file is already in place, so a folder that cannot be opened does not
// fail the write.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

DataFolder::DataFolder(fs::path root_) : root(std::move(root_)) {}

fs::path DataFolder::DefaultPath() { return DefaultPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

fs::path DataFolder::DefaultPath(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is passed over: "/data" gives "/data/hollowhouse", but "data" falls
    // through to the home folder.
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / FOLDER_NAME;
    if (home && *home) return fs::path(home) / ".local" / "share" / FOLDER_NAME;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && *user->pw_dir)
        return fs::path(user->pw_dir) / ".local" / "share" / FOLDER_NAME;
    return fs::temp_directory_path() / FOLDER_NAME;
}

fs::path DataFolder::Resolve(const fs::path& name) const { return name.is_absolute() ? name : root / name; }

bool DataFolder::Exists(const fs::path& name) const {
    std::error_code ec;
    return fs::is_regular_file(Resolve(name), ec);
}

// An existing empty file gives an empty string; a missing file or a folder gives nullopt.
std::optional<std::string> DataFolder::ReadText(const fs::path& name) const {
    const fs::path file = Resolve(name);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return text;
}

bool DataFolder::TryWriteText(const fs::path& name, std::string_view text, std::string& error) const {
    // With the process id, this keeps temporary names apart when threads or processes write the
    // same target at once.
    static std::atomic<unsigned> sequence{0};
    const fs::path file = Resolve(name);
    const fs::path folder = file.parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot write '" + file.string() + "': " + std::string(ec.message());
        return false;
    }
    // The temporary file sits next to the target so that the rename stays on one file system.
    const fs::path temp = folder / ("." + file.filename().string() + ".tmp-" + std::to_string(getpid()) + "-" +
                                    std::to_string(sequence++));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write '" + file.string() + "': " + std::string(std::strerror(errno));
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Saved here because close and remove may overwrite errno.
    const int writeErrno = errno;
    ::close(fd);
    if (!written) {
        fs::remove(temp, ec);
        error = "cannot write '" + file.string() + "': " + std::string(std::strerror(writeErrno));
        return false;
    }
    fs::rename(temp, file, ec);
    if (ec) {
        // A separate code keeps the rename's own reason in `ec` for the message.
        std::error_code ignored;
        fs::remove(temp, ignored);
        error = "cannot write '" + file.string() + "': " + std::string(ec.message());
        return false;
    }
    SyncFolder(folder);
    ++changes;
    return true;
}

bool DataFolder::WriteText(const fs::path& name, std::string_view text) const {
    std::string error;
    if (TryWriteText(name, text, error)) return true;
    Log::Error("Data folder: {}", error);
    return false;
}

bool DataFolder::Remove(const fs::path& name) const {
    std::error_code ec;
    // False for a missing file as well as for an error, so the counter moves only when something
    // was really removed.
    const bool removed = fs::remove(Resolve(name), ec);
    if (removed) ++changes;
    return removed;
}

std::uint64_t DataFolder::Changes() { return changes; }

}  // namespace engine

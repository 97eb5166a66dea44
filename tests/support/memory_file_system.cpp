/*
 * Keeps every file as a shared MemoryFile record in a map keyed by full path, with the folder
 * /work present from the start. MemoryOutputFile writes into a record at its own position and
 * checks the FaultPlan on each call, so a test can fail chosen writes, truncation, close or sync.
 * createPending makes a hidden file through createNew, and the MemoryPendingFile it returns moves
 * that record to the wanted path only in closeAndName, logging its sync, close and name steps in
 * events. StringOutput captures a standard stream and can fail every write with a set error.
 */
#include "memory_file_system.h"

#include <algorithm>

namespace vortanex::testing {

namespace {

// A file of a hidden name until closeAndName() moves it to its own.
class MemoryPendingFile final : public PendingFile {
 public:
  MemoryPendingFile(MemoryFileSystem& files, std::string hidden, std::string path,
                    std::unique_ptr<OutputFile> file)
      : files_(files), hidden_(std::move(hidden)), path_(std::move(path)), file_(std::move(file)) {}
  // Destroying a pending file that was never named closes it and removes the hidden file, so an
  // abandoned report leaves nothing in the map.
  ~MemoryPendingFile() override { (void)close(); }

  int write(std::string_view bytes) override { return file_->write(bytes); }
  int truncateHere() override { return file_->truncateHere(); }
  bool writable() const override { return file_->writable(); }
  int sync() override {
    files_.events.push_back("sync " + hidden_);
    return file_->sync();
  }
  // A plain close discards the file: the hidden record is erased and nothing gets the wanted path.
  // done_ makes a second close, or a close after closeAndName, do nothing.
  int close() override {
    if (done_) return 0;
    done_ = true;
    (void)file_->close();
    files_.files.erase(hidden_);
    return 0;
  }
  // Closes, then renames. A close error erases the hidden file and reports the close step; when
  // the wanted path is already taken the hidden record is still gone and the result is EEXIST at
  // the name step.
  Naming closeAndName() override {
    if (done_) return {Naming::Step::close, EBADF};
    done_ = true;
    files_.events.push_back("close " + hidden_);
    if (const int error = file_->close(); error != 0) {
      files_.files.erase(hidden_);
      return {Naming::Step::close, error};
    }
    // The record is fetched before the erase so it survives in `file`; if a test removed the
    // hidden entry meanwhile it is null and naming fails with ENOENT.
    const auto file = files_.find(hidden_);
    files_.files.erase(hidden_);
    if (files_.find(path_)) return {Naming::Step::name, EEXIST};
    if (!file) return {Naming::Step::name, ENOENT};
    files_.events.push_back("name " + path_);
    // The same record moves to the new key, so its bytes, write count and recorded sizes stay
    // visible under the wanted path.
    file->path = path_;
    files_.files[path_] = file;
    return {};
  }

 private:
  MemoryFileSystem& files_;
  std::string hidden_;
  std::string path_;
  std::unique_ptr<OutputFile> file_;
  bool done_ = false;
};

}  // namespace

bool MemoryOutputFile::faulty() const {
  // An empty onlyPath makes the plan hit every file; otherwise only the record whose current path
  // matches.
  return faults_ && (faults_->onlyPath.empty() || faults_->onlyPath == file_->path);
}

int MemoryOutputFile::write(std::string_view bytes) {
  // The count rises on every call, failed ones included, and belongs to the record, not this
  // handle. Example: from 3, count 2 fails calls 3 and 4 and lets call 5 through; count 0 fails
  // call 3 and every later one. The planned error is returned before writability is checked.
  const int call = ++file_->writes;
  if (faulty() && faults_->failWriteFrom > 0 && call >= faults_->failWriteFrom &&
      (faults_->failWriteCount == 0 || call < faults_->failWriteFrom + faults_->failWriteCount)) {
    return faults_->writeError;
  }
  if (!writable_) return EBADF;
  std::string& content = file_->bytes;
  // Writing past the end grows the file; writing inside it overwrites in place, as on a file
  // reopened at byte 0.
  if (content.size() < position_ + bytes.size()) content.resize(position_ + bytes.size());
  content.replace(position_, bytes.size(), bytes);
  position_ += bytes.size();
  file_->sizeAfterWrite.push_back(content.size());
  return 0;
}

int MemoryOutputFile::truncateHere() {
  // Unlike the other faults, truncateError is not narrowed by onlyPath.
  if (faults_ && faults_->truncateError != 0) return faults_->truncateError;
  file_->bytes.resize(position_);
  return 0;
}

int MemoryOutputFile::close() {
  // closed is set even when the close then reports an error.
  file_->closed = true;
  return faulty() ? faults_->closeError : 0;
}

int MemoryOutputFile::sync() {
  return faulty() ? faults_->syncError : 0;
}

bool MemoryFileSystem::isExistingFile(const std::string& path) {
  const auto file = find(path);
  return file && !file->directory;
}

OpenResult MemoryFileSystem::createNew(const std::string& path) {
  // beforeCreate runs first so a test can add the file now and get EEXIST; createError comes ahead
  // of every other check.
  if (beforeCreate) beforeCreate();
  if (createError != 0) return {nullptr, createError};
  if (find(path)) return {nullptr, EEXIST};
  const std::size_t slash = path.rfind('/');
  // The path needs a slash and, unless its folder is the root, an entry for that folder:
  // "/work/a.rpt" and "/a.rpt" pass, while "a.rpt" and "/none/a.rpt" give ENOENT.
  if (slash == std::string::npos || (slash > 0 && !find(path.substr(0, slash)))) {
    return {nullptr, ENOENT};
  }
  auto file = add(path);
  return {std::make_unique<MemoryOutputFile>(file, &faults, true), 0};
}

OpenResult MemoryFileSystem::openExisting(const std::string& path) {
  if (openError != 0) return {nullptr, openError};
  auto file = find(path);
  if (!file) return {nullptr, ENOENT};
  // A readOnly record opens, but its handle is not writable, so its writes give EBADF.
  return {std::make_unique<MemoryOutputFile>(file, &faults, !file->readOnly), 0};
}

int MemoryFileSystem::checkFolder(const std::string& folder) {
  const auto file = find(folder);
  if (!file) return ENOENT;
  if (!file->directory) return ENOTDIR;
  // folderError is only reported for a path that exists and is a directory.
  return folderError;
}

namespace {

// The path against the working directory with "." and ".." taken out; "" when it has none.
std::string plainPath(const std::string& path, const std::optional<std::string>& directory) {
  // Example: "../x/./y" from "/work" becomes "/work/../x/./y", which leaves the parts x and y and
  // gives "/x/y"; ".." at the root is dropped, and a relative path with no working directory gives
  // "".
  std::string full = path;
  if (full.empty() || full.front() != '/') {
    if (!directory) return {};
    full = *directory + "/" + full;
  }
  std::vector<std::string> parts;
  // The scan starts after the leading slash, and the empty parts that "//" makes are skipped.
  for (std::size_t start = 1, end; start <= full.size(); start = end + 1) {
    end = std::min(full.find('/', start), full.size());
    const std::string part = full.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
  }
  std::string plain;
  for (const std::string& part : parts) plain += "/" + part;
  return plain.empty() ? "/" : plain;
}

}  // namespace

bool MemoryFileSystem::sameFolder(const std::string& first, const std::string& second) {
  const auto firstFolder = find(plainPath(first, workingDirectory));
  const auto secondFolder = find(plainPath(second, workingDirectory));
  // A path that leads to nothing, or to a plain file, makes the answer false.
  return firstFolder && firstFolder->directory && firstFolder == secondFolder;
}

PendingResult MemoryFileSystem::createPending(const std::string& path,
                                              std::string_view hiddenPrefix) {
  const std::string folder = folderOf(path);
  // The counter rises before use, so the first pending file in folder /work is
  // "/work/<prefix>tmp1"; in the root the folder part is left out to avoid a double slash.
  const std::string hidden = (folder == "/" ? std::string() : folder) + "/" +
                             std::string(hiddenPrefix) + "tmp" + std::to_string(++temporaries);
  OpenResult created = createNew(hidden);
  if (!created.file) return {nullptr, created.error};
  return {std::make_unique<MemoryPendingFile>(*this, hidden, path, std::move(created.file)), 0};
}

// Replaces any record already at the path; the returned pointer lets a test mark it a directory or
// read-only.
std::shared_ptr<MemoryFile> MemoryFileSystem::add(const std::string& path, std::string bytes) {
  auto file = std::make_shared<MemoryFile>();
  file->path = path;
  file->bytes = std::move(bytes);
  files[path] = file;
  return file;
}

std::shared_ptr<MemoryFile> MemoryFileSystem::find(const std::string& path) const {
  const auto it = files.find(path);
  return it == files.end() ? nullptr : it->second;
}

int StringOutput::write(std::string_view data) {
  // writes counts every call, failed ones too; a set failWithError keeps the bytes out.
  ++writes;
  if (failWithError != 0) return failWithError;
  bytes.append(data);
  return 0;
}

std::vector<std::string> MemoryFileSystem::filePaths() const {
  std::vector<std::string> paths;
  // The map keeps its keys sorted, so the paths come in path order.
  for (const auto& [path, file] : files) {
    if (!file->directory) paths.push_back(path);
  }
  return paths;
}

}  // namespace vortanex::testing

#include "memory_file_system.h"

namespace vortanex::testing {

int MemoryOutputFile::write(std::string_view bytes) {
  const int call = ++file_->writes;
  if (faults_ && (faults_->onlyPath.empty() || faults_->onlyPath == file_->path) &&
      faults_->failWriteFrom > 0 && call >= faults_->failWriteFrom &&
      (faults_->failWriteCount == 0 || call < faults_->failWriteFrom + faults_->failWriteCount)) {
    return faults_->writeError;
  }
  if (!writable_) return EBADF;
  std::string& content = file_->bytes;
  if (content.size() < position_ + bytes.size()) content.resize(position_ + bytes.size());
  content.replace(position_, bytes.size(), bytes);
  position_ += bytes.size();
  file_->sizeAfterWrite.push_back(content.size());
  return 0;
}

int MemoryOutputFile::truncateHere() {
  if (faults_ && faults_->truncateError != 0) return faults_->truncateError;
  file_->bytes.resize(position_);
  return 0;
}

int MemoryOutputFile::close() {
  file_->closed = true;
  if (!faults_ || (!faults_->onlyPath.empty() && faults_->onlyPath != file_->path)) return 0;
  return faults_->closeError;
}

bool MemoryFileSystem::isExistingFile(const std::string& path) {
  const auto file = find(path);
  return file && !file->directory;
}

OpenResult MemoryFileSystem::createNew(const std::string& path) {
  if (beforeCreate) beforeCreate();
  if (createError != 0) return {nullptr, createError};
  if (find(path)) return {nullptr, EEXIST};
  const std::size_t slash = path.rfind('/');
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
  return {std::make_unique<MemoryOutputFile>(file, &faults, !file->readOnly), 0};
}

int MemoryFileSystem::checkFolder(const std::string& folder) {
  const auto file = find(folder);
  if (!file) return ENOENT;
  if (!file->directory) return ENOTDIR;
  return folderError;
}

std::optional<std::string> MemoryFileSystem::realFolder(const std::string& folder) {
  const auto file = find(folder);
  if (!file || !file->directory) return std::nullopt;
  return folder;
}

OpenResult MemoryFileSystem::createTemporary(const std::string& prefix, std::string& path) {
  path = prefix + "tmp" + std::to_string(++temporaries);
  return createNew(path);
}

int MemoryFileSystem::moveNoReplace(const std::string& from, const std::string& to) {
  if (moveError != 0) return moveError;
  const auto file = find(from);
  if (!file) return ENOENT;
  if (find(to)) return EEXIST;
  files.erase(from);
  file->path = to;
  files[to] = file;
  return 0;
}

int MemoryFileSystem::remove(const std::string& path) {
  return files.erase(path) == 1 ? 0 : ENOENT;
}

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
  ++writes;
  if (failWithError != 0) return failWithError;
  bytes.append(data);
  return 0;
}

}  // namespace vortanex::testing

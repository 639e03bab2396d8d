// Replays every input that ever crashed, hung or broke a property under a fuzzer (kept in
// tests/fuzz_corpus/<target>/), and the project's own seed files, through the same entry
// points the fuzzers use. Runs in every build; the asan preset also catches memory faults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "fuzz_entries.h"

namespace pt::fuzz {
namespace {

namespace fs = std::filesystem;
const fs::path kSource = PLAYTOWN_SOURCE_DIR;

std::vector<uint8_t> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> FilesUnder(const fs::path& dir) {
  std::vector<fs::path> files;
  if (!fs::is_directory(dir)) return files;
  for (auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().filename() != ".gitkeep") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// "<target> <folder>" lines of fuzz/seeds.txt.
std::map<std::string, std::vector<fs::path>> Seeds() {
  std::map<std::string, std::vector<fs::path>> seeds;
  std::ifstream in(kSource / "fuzz/seeds.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string target, folder;
    words >> target >> folder;
    seeds[target].push_back(kSource / folder);
  }
  return seeds;
}

class FuzzCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzCorpus, KeptInputsAndSeedsRunCleanly) {
  const std::string& target = GetParam();
  std::vector<fs::path> files = FilesUnder(kSource / "tests/fuzz_corpus" / target);
  size_t kept = files.size();
  auto seeds = Seeds();
  ASSERT_FALSE(seeds[target].empty()) << "fuzz/seeds.txt lists no seeds for " << target;
  for (const fs::path& dir : seeds[target]) {
    auto more = FilesUnder(dir);
    EXPECT_FALSE(more.empty()) << dir << " holds no seed";
    files.insert(files.end(), more.begin(), more.end());
  }
  for (const fs::path& f : files) {
    auto bytes = Bytes(f);
    EXPECT_EQ(fuzz::Run(target, bytes.data(), bytes.size()), "") << f;
  }
  RecordProperty("kept_inputs", static_cast<int>(kept));
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, ::testing::ValuesIn(Targets()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace pt::fuzz

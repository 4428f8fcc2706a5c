#pragma once

// Folders of the checkout that a test may read.  Every test executable has
// this header included in each of its files (orv_test in
// cmake/OrvTargets.cmake) and the two texts defined in one generated file,
// so that no other file's compile command names the checkout's folder.
//
//   fs::path(ORV_TEST_DATA_DIR) / "seven_zip_polish.zip"
//
// ORV_TEST_DATA_DIR is tests/<folder>/data of the executable's folder,
// ORV_SOURCE_DIR the checkout.  Both are character arrays, not literals: join
// them with a path or a std::string, not by placing literals side by side.

namespace orv::test {
extern const char kSourceDir[];
extern const char kTestDataDir[];
}  // namespace orv::test

#define ORV_SOURCE_DIR (::orv::test::kSourceDir)
#define ORV_TEST_DATA_DIR (::orv::test::kTestDataDir)

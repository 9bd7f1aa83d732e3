// Where the packed resources are: the folder named by the program's
// environment variable when that is set, else the `assets` folder beside the
// executable (the build copies data files and fonts there and generates art
// and sound into it) or one folder up (test and benchmark binaries), else
// `share/<folder>/assets` under the prefix the program is installed in. The
// program settles the root for its own description before anything reads
// it; a program that does not (a test, a tool) has the build tree's places,
// settled on first use. Safe to call from any thread: the server's verifiers
// play games on several at once.
#pragma once

#include <filesystem>

#include "engine/platform/application_description.h"

namespace engine {

/// The packed resources' root folder (a copy: a test may set another meanwhile).
std::filesystem::path AssetRoot();
/// The root of the program `application` describes, run from
/// `executableDirectory`: the first of the places above that exists; the
/// folder beside the program when none does.
std::filesystem::path FindAssetRoot(const ApplicationDescription& application,
                                    const std::filesystem::path& executableDirectory);
/// The same for the running program.
std::filesystem::path FindAssetRoot(const ApplicationDescription& application);
/// Sets the root explicitly (the program, tests, tools); later AssetRoot calls return it.
void SetAssetRoot(std::filesystem::path root);

}  // namespace engine

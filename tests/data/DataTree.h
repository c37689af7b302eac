// Helpers of the data tests: paths into the repository's data/ tree, the numbers a numbered
// set holds, whole-file reads and line splitting.
#pragma once

#include <string>
#include <vector>

namespace cryodata {

// The repository's data/ folder, or a path inside it.
std::string dataDir();
std::string dataPath(const std::string& relative);

// The numbers n for which "<dir>/<n><ext>" exists (decimal, no leading zeros), sorted.
std::vector<int> numberedFiles(const std::string& dir, const std::string& ext);

// Every file below [root], as paths relative to it, sorted.
std::vector<std::string> filesBelow(const std::string& root);

std::string readBytes(const std::string& path);
// Splits at line feeds; a final line feed gives no empty last line.
std::vector<std::string> splitLines(const std::string& text);
// Splits at runs of blanks (the space character only), as the game's line readers do.
std::vector<std::string> splitBlanks(const std::string& line);

// Lines of [text] that contain [needle].
std::vector<std::string> linesWith(const std::string& text, const std::string& needle);

}  // namespace cryodata

// CheckedFile: how the checkers look at a file before the game's own code opens it, and how
// they print what they found.
#pragma once

#include <string>
#include <vector>

namespace check {

// The most findings of one kind on the lines of one file (an actor file's lines that nothing
// reads or that are longer than the reader takes, a script's comments that go on past a carriage
// return) that the report gives one by one; the rest are counted. A file of thousands of such
// lines (a text pasted in, a file saved with the wrong line ends) is told in a few report lines,
// and its check and its report stay small whatever its size.
constexpr int kListedLineFindings = 20;

// Why the game cannot read [path] as a file of text, or "" when it can: the system's reason
// ("No such file or directory", "Is a directory", "Permission denied"), "not a regular file"
// for a FIFO, a device or a socket, or danglingLinkReason for a symbolic link to nothing. A FIFO is never opened, since opening one waits for a
// writer, and a directory is turned away although the game's readers open it and then read
// nothing from it.
std::string unreadableReason(const std::string& path);

// The reason unreadableReason gives for a FIFO, a device or a socket.
constexpr const char* kNotRegularFile = "not a regular file";

// Whether [path] is a symbolic link whose target does not exist: every reader of the game fails
// to open it as it fails on a missing file, though a listing of the folder shows the name.
bool isDanglingLink(const std::string& path);
// The reason unreadableReason gives for such a link: "a symbolic link to "TARGET", which does
// not exist".
std::string danglingLinkReason(const std::string& path);

// Whether [path] is a FIFO, which every reader of the game waits on forever for a writer. Told
// without opening it.
bool isFifo(const std::string& path);

// The three bytes of a UTF-8 byte order mark, which a text editor may put at the top of a file
// and which no reader of the game skips.
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// The one report text on a file that begins with a byte order mark: what the mark makes the game
// do with the file, [effect], and how the author saves it without one.
std::string byteOrderMarkFinding(const std::string& effect);

// The one report line on a level file at [path] that is a FIFO: the game opens it [when] ("as it
// starts", "at New Game") and waits on it forever.
std::string fifoFinding(const std::string& path, const std::string& when);

// Whether [text] begins with a UTF-8 byte order mark.
bool startsWithByteOrderMark(const std::string& text);
// Whether the file at [path] does; false when it cannot be read.
bool fileStartsWithByteOrderMark(const std::string& path);

// The lines a text editor shows for [line], which the game reads as one line: an editor ends a
// line at a carriage return without a line feed too, which the game keeps as a character of the
// line. One line, [line] itself, when it holds no carriage return.
std::vector<std::string> editorLines(const std::string& line);

// [text] with every byte that would cut or garble a line of the report written as an escape:
// NUL as \0, a tab as \t, any other control byte as \xNN, and so every byte of 128 or more that
// is not part of a well-formed UTF-8 character. A C1 control character and a byte order mark are
// escaped byte by byte too; every other UTF-8 character is kept as it is.
std::string escaped(const std::string& text);

// [text] between double quotes, escaped.
std::string quoted(const std::string& text);

// The place a report line names in front of its findings: [file], and ":LINE" when [line] is
// above 0. The name stands as it is when nothing in it can be mistaken for the line around it,
// and between quotes otherwise: a blank, a quote, a colon, a control byte or a byte that is
// not UTF-8, or no name at all.
std::string located(const std::string& file, int line = 0);

// What a finding shows of a long piece of [text] that the game drops: the text quoted when it
// is short, else its length and its start.
std::string droppedText(const std::string& text);

// Writes [line] escaped, and a line end, on standard output.
void printLine(const std::string& line);

}  // namespace check

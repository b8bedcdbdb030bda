// The help window: the text of one topic of the help file, in a bordered window over the screen.
//
// The help file ("TVHELP.HLP" in the current directory) is UTF-8 text; a line ".topic NAME"
// starts each topic and the lines up to the next ".topic" line are its text. Topic names compare
// without regard to case or surrounding blanks. The window is at most 78 x 21 (the text is
// wrapped at 74 columns and scrolled with Up, Down, PgUp, PgDn, Home, End, Ctrl-PgUp,
// Ctrl-PgDn); Esc, Ctrl-Esc or Enter closes it and the screen below comes back. A missing file,
// an unreadable file or an unknown topic is never an error: the window says so plainly.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Screen;

// The lines of a topic, or nullopt when the file has no such topic. Throws std::runtime_error
// when the file cannot be opened.
std::optional<std::vector<std::string>> read_help_topic(const std::filesystem::path& file,
                                                        std::string_view topic);
// Breaks lines longer than `width` characters at blanks (a word longer than the width is cut).
std::vector<std::string> wrap_lines(const std::vector<std::string>& lines, int width);

// Shows the topic in a window until the user closes it.
void show_help(Screen& scr, std::string_view topic, const std::filesystem::path& file);

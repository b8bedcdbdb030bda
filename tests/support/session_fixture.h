// Test fixture for screens: a fresh data directory with the six files opened (created and
// seeded when missing), a virtual 80x25 terminal with scripted keys, and a Session over both
// whose clock is fixed at 12/12/2026. `run` runs a procedure until it returns or the scripted
// keys run out; the terminal then shows the screen as it was when the last key was read.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "screen/screen.h"
#include "screen/session.h"
#include "screen/terminal.h"

struct TestDir {
  std::filesystem::path path;
  TestDir() {
    std::string t = (std::filesystem::temp_directory_path() / "tvtest-XXXXXX").string();
    path = mkdtemp(t.data());
  }
  ~TestDir() { std::filesystem::remove_all(path); }
};

class SessionTest : public ::testing::Test {
 protected:
  TestDir dir;
  VirtualTerminal vt;
  Screen scr{vt};
  std::unique_ptr<Session> s;

  void SetUp() override {
    s = std::make_unique<Session>(scr, dir.path);
    s->today = [] { return date_of(12, 12, 2026); };
    File* failed = s->open_or_create_all();
    ASSERT_EQ(failed, nullptr) << failed->name() << ": " << failed->error_text();
  }

  // Starts again on an empty data directory (for tables of cases).
  void fresh() {
    s.reset();
    for (const auto& e : std::filesystem::directory_iterator(dir.path))
      std::filesystem::remove_all(e.path());
    SetUp();
  }

  // Queues keys: named keys and printable characters, or text typed character by character.
  void keys(std::initializer_list<KeyCode> ks) { vt.push_keys(ks); }
  void type(const std::string& text) { vt.type(text); }

  // Runs a procedure; true when it returned by itself, false when the script ran out first.
  bool run(const std::function<void(Session&)>& proc) {
    try {
      proc(*s);
      scr.refresh();
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }

  std::string row(int r) const { return vt.row_text(r); }
  std::string screen() const { return vt.screen_text(); }
  // The first line of the screen containing `text`, 0 when none does.
  int find_row(const std::string& text) const {
    for (int r = 1; r <= 25; ++r)
      if (vt.row_text(r).find(text) != std::string::npos) return r;
    return 0;
  }

  // Adds a FILLINS record of a kind with a name and description (vendor, payment type).
  int64_t add_fillin(const std::string& code, const std::string& name, const std::string& desc) {
    s->FILLINS.clear();
    s->FIL.CODE = code;
    s->FIL.ANSWERL = name;
    s->FIL.DESCRIPTION = desc;
    s->FILLINS.add();
    EXPECT_EQ(s->FILLINS.error(), 0) << s->FILLINS.error_text();
    return s->FILLINS.pointer();
  }
};

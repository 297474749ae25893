#pragma once
// A player or saver world for a test: its own Application with scripted input and dialogs,
// a Host over them, a fresh current folder and Windows folder, and a test clock that the
// test moves. A scripted step runs once per frame of a show (each frame polls the queue
// empty once), so steps look at the show frame by frame.
#include "win/clock.h"
#include "win/message_queue.h"
#include "win/window.h"
#include "tests/support/program_test.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kuvix::player::testing {

namespace fs = std::filesystem;

class ShowTest : public kuvix::testing::ProgramTest {
protected:
    ShowTest() : ProgramTest("show") { win::setMillisecondClockForTests([this] { return now; }); }
    ~ShowTest() override { win::setMillisecondClockForTests({}); }

    std::uint32_t now = 0;
};

// The small object of the program tests without saved views: it tumbles.
inline constexpr std::string_view tumblingObject = kuvix::testing::smallObject;

// The same object as a film of two saved views, which differ in every field.
inline const std::string filmObject = "OPTIONS\r\n"
                                      "Eins,1,100,2,0,10,0,10,0,100,0,0\r\n"
                                      "Zwei,11,200,12,0,110,0,20,5,150,500,500\r\n"
                                      "ENDOPTIONS\r\n" +
                                      std::string(kuvix::testing::smallObject);

} // namespace kuvix::player::testing

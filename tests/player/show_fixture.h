#pragma once
// A player or saver world for a test: its own Application with scripted input and dialogs,
// a Host over them, a fresh current folder and Windows folder, and a test clock that the
// test moves. A scripted step runs once per frame of a show (each frame polls the queue
// empty once), so steps look at the show frame by frame.
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "tests/support/program_test.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace kuvix::player::testing {

namespace fs = std::filesystem;

class ShowTest : public kuvix::testing::ProgramTest {
protected:
    ShowTest() : ProgramTest("show") { win::setMillisecondClockForTests([this] { return now; }); }
    ~ShowTest() override { win::setMillisecondClockForTests({}); }

    std::uint32_t now = 0;
};

// A film of two saved views over a plane and a polyline; the views differ in every field.
inline constexpr std::string_view filmObject =
    "OPTIONS\r\n"
    "Eins,1,100,2,0,10,0,10,0,100,0,0\r\n"
    "Zwei,11,200,12,0,110,0,20,5,150,500,500\r\n"
    "ENDOPTIONS\r\n"
    "BEGINOBJECT,Haus\r\n"
    "BEGINPLOT\r\n"
    "a,0,0,0\r\nb,10,0,0\r\nc,0,10,0\r\nd,0,0,10\r\n"
    "ENDPLOT\r\n"
    "BEGINLINE\r\n"
    "kante,2,1,4\r\n"
    "ENDLINE\r\n"
    "BEGINPLANE\r\n"
    "dach,255,0,0,3,1,2,3\r\n"
    "ENDPLANE\r\n"
    "ENDOBJECT\r\n";

// The same object without saved views: it tumbles.
inline constexpr std::string_view tumblingObject =
    "BEGINOBJECT,Haus\r\n"
    "BEGINPLOT\r\n"
    "a,0,0,0\r\nb,10,0,0\r\nc,0,10,0\r\nd,0,0,10\r\n"
    "ENDPLOT\r\n"
    "BEGINPLANE\r\n"
    "dach,255,0,0,3,1,2,3\r\n"
    "ENDPLANE\r\n"
    "ENDOBJECT\r\n";

} // namespace kuvix::player::testing

#pragma once

namespace kuvix::win {

// The language of the texts the window layer itself shows: dialog buttons, the overwrite
// question, the help viewer's notice. The programs set it from their option bits.
enum class Language { German, English };

} // namespace kuvix::win

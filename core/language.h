#pragma once

namespace kuvix {

// The language of every text the suite shows, from the settings' german bit; the window
// layer shows its own texts (dialog buttons, the overwrite question) in it as well.
enum class Language { German, English };

} // namespace kuvix

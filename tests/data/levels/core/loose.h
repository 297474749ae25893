#pragma once
// A header straight in core/, in none of its levels: the level check must refuse it.

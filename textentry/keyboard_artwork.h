#pragma once

#include <QImage>

namespace q415v {

// The pictures of the on-screen keyboard, drawn from the key tables that the hit test and the
// typed characters use, so that a label never disagrees with what its key types. 240 x 80,
// black on white.

// The keyboard for a picture id: 135/136 Latin plain, 137/138 Latin accented, 131/132 Cyrillic
// standard, 133/134 Cyrillic typewriter (level 0, 1); 130 and any other id: outlines only.
QImage KeyboardArtwork(int bitmapId);

} // namespace q415v

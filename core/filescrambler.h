// The data files written for the tracker's maker are stored scrambled so
// that they do not read as plain text. Each group of 4 bytes (the last may be
// shorter) is XORed with pseudo-random bytes and rotated by a pseudo-random
// amount; the same seed with the other direction restores the file.
#pragma once

#include <cstddef>
#include <cstdint>

// The seed every data-file writer passes; restoring needs the same one.
constexpr int kDataFileSeed = 0x2E5A71C3;

// Rewrites the file at path (a byte-string name) in place: scrambled under
// seed when direction is non-zero, restored when it is 0. The new content
// goes to path + ".temp", which then replaces the file in one rename; a
// symbolic link stays and its target is rewritten (beside it). Only a
// regular, writable file is rewritten: a FIFO, device, folder or read-only
// file is refused. Returns false, leaving the file as it was and removing
// the temporary one, when anything fails; a file that is refused or cannot
// be opened is also named on stdout.
bool encryptDataFile(const char *path, int seed, int direction);

// The same transform over a stream handed over in pieces, so that a file can
// be scrambled before it is written. Every piece but the last must hold whole
// groups (a multiple of 4 bytes); the pieces then give exactly the bytes that
// encryptDataFile gives for the whole file.
class DataScrambler {
public:
    DataScrambler(int seed, int direction);
    // Transforms count bytes in place.
    void transform(unsigned char *bytes, size_t count);

private:
    uint32_t m_state;
    bool m_scramble;
};

#pragma once
// How an installed file is known to be this program: every Ledgerlift
// executable carries an ELF note (owner "Ledgerlift", type 1) in a section of
// its own. The install step of a self-update runs with administrator rights
// and replaces the file it is given, so it first makes sure that file is one
// of ours and not any file a caller named.

#include <QString>

// The note's section, owner and type. The executable defines the note
// (cli/main.cpp); the reader below looks for exactly these.
inline constexpr const char* kProgramNoteSection = ".note.ledgerlift";
inline constexpr const char* kProgramNoteOwner = "Ledgerlift";
inline constexpr unsigned kProgramNoteType = 1;

// True when `path` is a regular ELF file whose section table holds the note
// above. A missing, unreadable, truncated or foreign file gives false.
bool IsLedgerliftProgram(const QString& path);

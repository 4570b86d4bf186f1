// The configuration file that keeps the settings from one run to the next: its format (the first line, the custom
// unit names and the display flags in the order it keeps them), the reading of its records, and the name of the
// configuration in use.
#pragma once

#include <cstdio>
#include <string>

#include "state/settings.h"

// The first line of every configuration file, and whether a file's first line is it.
extern const char* const CONFHEAD;
bool ISCONFIG(const std::string& first);

// The custom unit names in the order the file keeps them, with the labels written after them.
struct SavedUnit {
    std::string UiSettings::*name;
    const char* label;
};
extern const SavedUnit SAVEDUNIT[12];

// The display flags, written as three lines of integers in the columns of their comment lines above them.
struct FlagLine {
    int first, last;
    const char* lead;
    int widths[16];
};
extern const FlagLine FLAGLINE[3];

// How far the records of a configuration file went.
enum class Restored { ALL, ENDED_EARLY, BAD_FLAGS };

// What the reader leaves to its caller as it goes: connecting the output device named by its record (nullptr: the
// device is not restored), and telling of a custom unit name no unit has (the SI unit is used instead).
struct ConfigHooks {
    void (*output)();
    void (*unknown)(const std::string& message);
};

// The records after line 1 of an open configuration file `name`, each taking effect as it is read (the fluid's
// file into slot `slot`, the output file name, the flags, the units), so a file that ends early restores what it
// holds.
Restored CONFRECORDS(FILE* f, const std::string& name, int slot, const ConfigHooks& hooks);

// Opens a configuration file for reading. A name under which no file exists is tried as a file that could be
// created (failed set when it cannot be one); nothing is left behind. nullptr when there is no file to read.
FILE* CONFOPEN(const std::string& name, bool& failed);

// Takes the unit system, custom unit names and display marks of a saved configuration file, without its fluid or
// output device and without pausing; false when the file cannot be read or holds less than all of them.
bool CONFSETTINGS(const std::string& name);

// The configuration file in use: the one read at start-up (or offered, "conf.sav" by default) or saved last;
// "" when none. CONFNAMED makes `name` that file.
std::string CONFNAME();
void CONFNAMED(const std::string& name);

// Why a file the user names must not receive results ("IS THE CONFIGURATION FILE", "IS A FLUID REFERENCE FILE",
// "IS A CONFIGURATION FILE"), or "" when it may.
std::string OUTGUARD(const std::string& name);

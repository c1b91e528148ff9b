// The look over the user's data folders at start-up: every file that a store
// keeps there (the presets of every theme, the map templates, the feature
// lists) is read once, so that those which cannot be read are noted as
// unreadable (DataFileProblems.h) before any list shows them, and the user
// can be told of all of them in one message. The colour palettes are read by
// their loader at start-up anyway.
#pragma once

// Reads the files of the user's Themes, Templates and FeatureLists folders;
// nothing is written.
void CheckUserDataFiles();

// QorSharedTexts.h - texts every module of the family shares: the markers
// controls show for mixed, empty and complete selections, the host command
// words that reactors and prompts compare against, reserved names and short
// constants. Filled at the library's start-up, mostly from its resource
// strings so that translated products get translated words.
#pragma once

// Null before the library's start-up and after its tear-down.
extern const char* qorStrVaries;
extern const char* qorStrVariesBare;
extern const char* qorStrNone;
extern const char* qorStrAll;
extern const char* qorCmdExplode;
extern const char* qorCmdZoom;
extern const char* qorCmdStretch;
extern const char* qorCmdOffset;
extern const char* qorCmdBreak;
extern const char* qorCmdTrim;
extern const char* qorCmdExtend;
extern const char* qorCmdRefedit;
extern const char* qorCmdRefclose;
extern const char* qorCmdQselect;
extern const char* qorCmdGripStretch;
extern const char* qorCmdGripMove;
extern const char* qorCmdGripRotate;
extern const char* qorCmdGripScale;
extern const char* qorCmdGripMirror;
extern const char* qorCmdU;
extern const char* qorCmdUndo;
extern const char* qorCmdRedo;
extern const char* qorCmdMredo;
extern const char* qorCmdAudit;
extern const char* qorCmdXref;
extern const char* qorCmdShademode;
extern const char* qorCmdHide;
extern const char* qorCmd3dorbit;
extern const char* qorCmdPlot;
/// Keywords in the host's notation: the capitals are what the user may type.
extern const char* qorKwUcs;
extern const char* qorKwObject;
// The host's reserved names, as the host gives them in the user's language.
extern const char* qorStrContinuous;
extern const char* qorStrByLayer;
extern const char* qorStrByBlock;
extern const char* qorStrNormal;
extern const char* qorStrStandard;
extern const char* qorStrZero;
extern const char* qorStrAsterisk;
extern const char* qorStrEmpty;
extern const char* qorStrOpenBrace;
extern const char* qorStrCloseBrace;

/// Reserved names, constants, then the resource texts; a resource string the
/// library lacks gives the built-in word.
void fillSharedTexts();
void freeSharedTexts();

// QorEdUtils.h - what command bodies share: yes/no questions, picking one
// object, points with temporary vectors, the pickfirst set, files, and the
// standard drawing scales of each unit.
#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "KyDbObject.h"
#include "KyDbObjectId.h"
#include "KyGePoint3d.h"

class KyDbDatabase;
class KyDbEntity;
class KyRxClass;
class QorKeywordArray;

/// Asks "QUESTION [Yes/No] " with Yes or No taken on Enter; 3 with `answer`
/// 1 for Yes and 0 for No, 0 (answer untouched) otherwise.
int qorAskYesNo(const char* question, int& answer, int defaultYes);
int qorAskYesNoDefaultNo(const char* question, int& answer);
/// The same without a default: Enter asks again.
int qorAskYesNoNoDefault(const char* question, int& answer);

/// Asks for one of the keywords, the prompt made from their bracketed list
/// ("[Left/Right] <Left>"); the index of the one chosen, -1 for none.
int qorAskKeywordIndex(const QorKeywordArray& keywords,
                       const std::function<std::string(const std::string& list)>& prompt);

/// The kinds of question `qorQuestionBox` asks.
enum QorQuestionKind : int {
  kQorQuestionYesNoCancel = 6,
  kQorQuestionYesNo = 7,
};
/// Asks the question in a message box; the code of the button answered
/// (IDYES 6, IDNO 7, IDCANCEL 2). Another kind only shows the text (IDOK).
int qorQuestionBox(const char* text, int kind);
/// Waits for Enter (or any text) with the prompt, or the module's own text; the host's result.
int qorPause(const char* prompt);
/// Asks until the answer is a valid symbol name the table of `recordClass`
/// doesn't hold yet (blanks allowed with extended names); 3 with `name`, 0 cancelled.
int qorPromptNewSymbolName(const char* message, const KyRxClass* recordClass, std::string& name,
                           KyDbDatabase* db);
/// The same for a name the table holds; `pipeAllowed` takes names of
/// external references' records.
int qorPromptExistingSymbolName(const char* message, const KyRxClass* recordClass,
                                std::string& name, KyDbDatabase* db, bool pipeAllowed);

/// One object by a pick; a pick that found nothing says so and gives false.
bool qorSelectEntity(const char* prompt, KyDbObjectId& id);
/// The picked object opened in the mode, the caller's to close; null when
/// nothing was picked or it can't be opened.
KyDbEntity* qorPickAndOpenEntity(const char* prompt, KyDbOpenMode mode);
/// One object by a pick, or on Enter by its handle; false when none is given.
bool qorSelectEntityOrHandle(KyDbObjectId& id);
/// One closed lightweight polyline, circle, ellipse or spline; an open one
/// is refused and asked again; false when the prompt ends without one.
bool qorSelectClosedCurve(const std::string& prompt, KyDbObjectId& id);
/// Points until Enter, each new one joined to the last by a temporary vector
/// that goes again at the end; 0 with two points or more, else 3.
int qorPickPoints(std::vector<KyGePoint3d>& points);
/// Makes the ids the pickfirst and grip set; true when the host took it.
bool qorSetPickfirst(const std::vector<KyDbObjectId>& ids);
bool qorSetPickfirst(KyDbObjectId id);
/// Temporary vectors between consecutive points (closed when asked), in the
/// highlight colour or the plain one.
void qorGrDrawPolyline(const std::vector<KyGePoint3d>& points, bool closed, bool highlightColour);

/// The block references of each block, found in every block of the drawing at once.
std::unordered_map<KyDbObjectId, KyDbObjectIdArray> qorBlockReferencesByBlock(KyDbDatabase* db);

/// 0 with the full path of the file the host finds, else 3 after a warning.
int qorFindFile(const char* name, std::string& fullPath);
/// The host's file dialog (a folder with `directoryFlag`, any extension
/// kept with `anyExtensionFlag`); 0 with the name chosen, 3 otherwise.
int qorGetFileNavDialog(bool saveForm, const char* title, const char* defaultName,
                        const char* extension, std::string& chosen, int directoryFlag,
                        int anyExtensionFlag);
int qorGetOpenFileName(const char* title, const char* defaultName, const char* extension,
                       std::string& chosen, int directoryFlag, int anyExtensionFlag);
int qorGetSaveFileName(const char* title, const char* defaultName, const char* extension,
                       std::string& chosen, int directoryFlag, int anyExtensionFlag);
/// The file name of the drawing's document, else the drawing's own; 124 for no drawing.
int qorGetDrawingFileName(KyDbDatabase* db, std::string& name);
/// Whether the working drawing takes extended symbol names.
bool qorExtendedNames();
/// A lineweight in hundredths of a millimetre as the user reads it: the
/// reserved names for by-layer, by-block and default, else in millimetres
/// or inches as LWUNITS says.
std::string& qorLineweightText(int lineweight, std::string& text);

/// The factor of a standard scale of a linear unit code (metre, decimetre,
/// centimetre, millimetre, foot, inch); false for an index or code without one.
bool qorScaleFactorFromIndex(int unitCode, int index, double& factor);
/// The index of a standard scale's factor; false when it is none.
bool qorScaleIndexFromFactor(int unitCode, double factor, int& index);
/// The palette shows the pick-first selection: the ids become it, with grips.
/// Non-zero when the host took them.
int qorHandIdsToPalette(const KyDbObjectIdArray& ids);

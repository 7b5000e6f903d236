#pragma once

// The designer's tool palette: five tool buttons in one group that choose what the next release
// on a page of the surface creates, and the two commands that open a group's stored design onto
// the surface and save the surface's design into a group.

#include "platform/ui/Forms.h"

#include <QString>

class TBevel;
class TComponent;
class TSpeedButton;
struct TFormObject;

namespace designer {

class TfrmComonentPalette : public TForm {
    DV_CLASS(TfrmComonentPalette)
  public:
    explicit TfrmComonentPalette(TComponent* AOwner);

    TSpeedButton* btnArrow = nullptr;
    TSpeedButton* SpeedButton2 = nullptr;
    TSpeedButton* SpeedButton5 = nullptr;
    TSpeedButton* SpeedButton3 = nullptr;
    TSpeedButton* SpeedButton4 = nullptr;
    TBevel* Bevel1 = nullptr;
    TSpeedButton* btnOpen = nullptr;
    TSpeedButton* btnSave = nullptr;

    // The Tag of the tool pressed last: -1 the arrow, else the surface's control-class index.
    int FSelectedTool = -1;

    void FormCreate(TObject* Sender);
    void btnArrowClick(TObject* Sender);
    // Writes the surface into the group chosen in the pick list, then adds the Document columns
    // and dictionary records that the design names, also when no group was chosen.
    void btnSaveClick(TObject* Sender);
    // Replaces the surface's components with the stored design of the group chosen.
    void btnOpenClick(TObject* Sender);

  private:
    void CreateComponents();
    TSpeedButton* AddButton(const char* name, int tag, int left, int width, int height);
    bool ChooseGroup(const QString& sql);
    bool ShowGroupList();
    void WriteDesign();
    void AddDictionaryFor(const QString& fieldName, const QString& dictionary);
    void ReadDesign(const TFormObject& tree);
};

extern TfrmComonentPalette* frmComonentPalette;

// The type of the column that saving adds for a control's field type code; empty for none.
QString ColumnTypeWord(int fieldType, bool hasDictionary);
// The ALTER TABLE that adds the column, or empty when the name cannot be bracketed.
QString AddColumnStatement(const QString& fieldName, const QString& typeWord);

}  // namespace designer

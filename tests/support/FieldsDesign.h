#pragma once

// A large stored design of the shape that users build: a shown window of the given class (which
// publishes FormShow) with a page of labelled fields, each an edit box and its label, in tab
// order, and a timer. The window's class and TKOVit, TKOVText, TPageControl, TTabSheet and
// TTimer must be registered.

#include <QByteArray>

inline QByteArray DesignWithFields(int pairs, const QByteArray& windowClass) {
    QByteArray text =
        "object frmClientMain: " + windowClass +
        "\n  Width = 544\n  Height = 375\n"
        "  Visible = True\n  OnShow = FormShow\n"
        "  object pcData: TPageControl\n    Align = alClient\n    ActivePage = tsEdit\n"
        "    object tsEdit: TTabSheet\n";
    for (int i = 0; i < pairs; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += "      object E" + n + ": TKOVit\n        Left = 120\n        Top = " + n +
                "\n        TabOrder = " + n + "\n        KeyField = 'F" + n +
                "'\n      end\n      object L" + n + ": TKOVText\n        Caption = 'F" + n +
                ":'\n        FocusControl = E" + n +
                "\n        TabOrder = " + QByteArray::number(pairs + i) + "\n      end\n";
    }
    return text + "    end\n  end\n  object HintTime: TTimer\n    Left = 380\n  end\nend\n";
}

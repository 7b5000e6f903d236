// DossivaFormEdit: the form designer. The data module's creation handler is the whole start-up;
// the message loop then serves the design surface, and returns at once when start-up left none.

#include "designer/ClientMainDataModule.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Application->Initialize();
    Application->SetTitle(QStringLiteral("DossivaFormEdit"));
    designer::TdmClientMain::RegisterClasses();
    Application->CreateForm(&designer::dmClientMain);
    Application->Run();
    // Launchers and scripts learn from the status that start-up failed.
    return designer::dmClientMain->StartupFailed() ? EXIT_FAILURE : EXIT_SUCCESS;
}

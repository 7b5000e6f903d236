// Dossiva: the client. The data module's creation handler is the whole start-up; the message
// loop then serves the main window, and returns at once when start-up left none.

#include "client/ClientMainDataModule.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Application->Initialize();
    Application->SetTitle(QStringLiteral("Dossiva"));
    client::TdmClientMain::RegisterClasses();
    Application->CreateForm(&client::dmClientMain);
    Application->Run();
    // Launchers and scripts learn from the status that start-up failed.
    return client::dmClientMain->StartupFailed() ? EXIT_FAILURE : EXIT_SUCCESS;
}

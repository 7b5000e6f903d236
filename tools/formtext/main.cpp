// formtext: reads a stored form text on standard input and prints it as the designer writes it;
// a text that does not read gives the reader's message on standard error and exit status 1.

#include "forms/FormTextParser.h"
#include "forms/FormTextPrinter.h"
#include "platform/rtl/SysUtils.h"

#include <QFile>

#include <cstdio>

int main() {
    QFile in;
    QFile out;
    if (!in.open(stdin, QIODevice::ReadOnly) || !out.open(stdout, QIODevice::WriteOnly)) {
        std::fputs("formtext: cannot open the standard streams\n", stderr);
        return 1;
    }
    try {
        const QByteArray text = PrintFormText(ParseFormText(in.readAll()));
        if (out.write(text) != text.size() || !out.flush()) {
            std::fputs("formtext: cannot write the standard output\n", stderr);
            return 1;
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

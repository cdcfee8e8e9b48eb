// Paints the board picture at the board window's first size into a file the
// build puts into the program: the game's first paint then only copies it.
//   image_plateau FICHIER      (run offscreen by the build)
#include <QApplication>
#include <QSaveFile>
#include <cstdio>

#include "board/artwork.h"
#include "board/form1.h"
#include "platform/qtapp.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage : image_plateau FICHIER\n");
        return 2;
    }
    QApplication app(argc, argv);
    cadastra::preparerApplication(app);
    // The window as the game builds it, never shown: its board's size and
    // background are the ones the game checks before using the picture.
    const cadastra::Form1 fenetre;
    const cadastra::PlateauDessine* dessin = fenetre.Cadastra;
    const QColor fond = dessin->palette().color(QPalette::Window);
    const QImage image =
        cadastra::PlateauDessine::peindreImage(dessin->size(), 1.0, fond, 1.0)
            .convertToFormat(QImage::Format_RGB32);

    const quint32 entete[4] = {cadastra::PlateauDessine::MARQUE_IMAGE,
                               static_cast<quint32>(image.width()),
                               static_cast<quint32>(image.height()), fond.rgb()};
    QSaveFile fichier(QString::fromLocal8Bit(argv[1]));
    bool ok = fichier.open(QIODevice::WriteOnly) &&
              fichier.write(reinterpret_cast<const char*>(entete), sizeof entete) == sizeof entete;
    for (int y = 0; ok && y < image.height(); ++y)
        ok = fichier.write(reinterpret_cast<const char*>(image.constScanLine(y)),
                           image.width() * 4) == image.width() * 4;
    if (!ok || !fichier.commit()) {
        std::fprintf(stderr, "image_plateau : %s\n", qPrintable(fichier.errorString()));
        return 1;
    }
    return 0;
}

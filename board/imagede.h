// One die on the board. Each throw reads the picture of its face again,
// "Dé<n>.BMP" from the working directory, then from the installed data
// folder; a picture that is missing or unreadable is drawn instead.
#pragma once

#include <QImage>
#include <QWidget>

namespace cadastra {

class ImageDe : public QWidget {
    Q_OBJECT
public:
    ImageDe(const QString& nom, QWidget* parent);

    // Shows face 1..6 (0: no throw yet).
    void montrer(int face);
    int face() const { return face_; }
    // True when the face is drawn because its picture could not be read.
    bool dessine() const { return image_.isNull(); }

    // "Dé<n>.BMP", looked for where the game looks for it; empty if nowhere.
    static QString cheminImage(int face);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int face_ = 0;
    QImage image_;
};

}  // namespace cadastra

// The report buffer of the run: the HTML sections the procedures add when
// they finish, in the order they finished. Nothing is ever removed.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QString>

class memFile : public QBuffer {
public:
    explicit memFile(QObject *parent = nullptr);

    // Adds the section followed by a line end.
    void append(const QString &section);

    QString text;
    // The same sections as Latin-1; characters it cannot hold are lost here only.
    QByteArray latin1Text;
};

// Plays a short sound synchronously and asynchronously through the real
// player, then exits. Run as a child by the sound test: it must end on its
// own even where no audio server or sound card exists.
#include "platform/externalsoundplayer.h"
#include "wavfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid() || !QDir::setCurrent(dir.path()))
        return 2;
    if (!wavfile::write(dir.filePath("beep.wav"), wavfile::silence(8000, 300)))
        return 3;
    {
        ExternalSoundPlayer player;
        std::printf("player: %s\n", qPrintable(player.program()));
        player.playSync("beep");
        player.playAsync("beep.wav");
        player.playSync("missing");
        player.playAsync("beep");
    }
    // Also leave one sound running into the application's own exit.
    static ExternalSoundPlayer lastPlayer;
    lastPlayer.playAsync("beep");
    return 0;
}

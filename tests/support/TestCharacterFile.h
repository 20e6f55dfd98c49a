/*
 * Builds, as UTF-8 bytes, a character in the .vchar text format: a header, shared SVG definitions,
 * named parts drawn as SVG shapes, a resting pose and a list of animations. Each animation frame
 * line gives its length in milliseconds and the pose or parts to draw. writeFile() stores such
 * bytes on disk for a fixture.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// A small valid character file with every animation the control needs, each
// frame lasting frameMs. Speaking has three different mouths; every other
// animation two frames.
inline QByteArray testCharacterFile(int frameMs = 20, const QString &extra = QString())
{
    QString text = QString::fromUtf8(R"VCHAR(VelmoraCharacter 1
# a test character
Name: Testy
Size: 100 120
Voice: en
Pitch: 40
Rate: 200

Defs
  <linearGradient id="shade"><stop offset="0" stop-color="#336699"/><stop offset="1" stop-color="#224466"/></linearGradient>
End

Part body
  <rect x="20" y="10" width="60" height="100" fill="url(#shade)" stroke="#000000"/>
End
Part arm
  <rect x="0" y="40" width="20" height="8" fill="#cc0000"/>
End
Part mouth-closed
  <rect x="40" y="80" width="20" height="2" fill="#000000"/>
End
Part mouth-half
  <rect x="40" y="78" width="20" height="6" fill="#000000"/>
End
Part mouth-open
  <rect x="40" y="74" width="20" height="14" fill="#000000"/>
End

Pose rest: body mouth-closed
)VCHAR");
    const QStringList twoFrames = { QStringLiteral("Rest"), QStringLiteral("Idle"), QStringLiteral("Showing"),
        QStringLiteral("Hiding"), QStringLiteral("GestureLeft"), QStringLiteral("GestureRight"),
        QStringLiteral("GestureUp"), QStringLiteral("GestureDown"), QStringLiteral("Greet"),
        QStringLiteral("Wave"), QStringLiteral("DoMagic2") };
    // Each animation shows the resting pose, then the same pose with the arm moved 2 to the right.
    // %1 is the name and %2 the frame length, so the default 20 gives two frames of 20 ms each.
    for (const QString &name : twoFrames) {
        text += QStringLiteral("Animation %1\n  %2 rest\n  %2 rest arm@translate(2,0)\nEnd\n")
                    .arg(name)
                    .arg(frameMs);
    }
    text += QStringLiteral(
        "Animation Speaking\n  %1 body mouth-closed\n  %1 body mouth-half\n  %1 body mouth-open\nEnd\n")
                .arg(frameMs);
    // extra is appended after everything else, so a test can add further parts or animations.
    return (text + extra).toUtf8();
}

inline bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // Returns true only when the file opened and every byte was written; a short write counts as
    // failure.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Draws the three sample pictures of the transfer page and writes them as JPEG files of
// exactly 2834, 5756 and 8352 bytes (the quality is chosen to come just below the size, a
// comment segment makes up the rest).
//
//   g++ -std=c++20 -fPIC scripts/make-sample-pictures.cpp $(pkg-config --cflags --libs Qt6Gui) \
//       -o /tmp/make-sample-pictures && QT_QPA_PLATFORM=offscreen /tmp/make-sample-pictures
//       src/samples/pictures
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>

namespace {

QImage draw(int index, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    const QColor tops[] = {QColor(40, 90, 200), QColor(250, 140, 60), QColor(20, 20, 70)};
    sky.setColorAt(0, tops[index]);
    sky.setColorAt(1, QColor(230, 240, 255));
    p.fillRect(image.rect(), sky);
    QRadialGradient sun(width * 0.75, height * 0.3, height * 0.18);
    sun.setColorAt(0, QColor(255, 250, 200));
    sun.setColorAt(1, QColor(255, 200, 60));
    p.setBrush(sun);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(width * 0.75, height * 0.3), height * 0.15, height * 0.15);
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath hill;
        hill.moveTo(0, height);
        for (int x = 0; x <= width; x += 4) {
            const double y = height * (0.55 + 0.12 * layer) +
                             height * 0.08 * std::sin(x * (0.02 + 0.011 * layer) + index + layer);
            hill.lineTo(x, y);
        }
        hill.lineTo(width, height);
        p.setBrush(QColor(30 + 40 * layer, 120 + 30 * layer - 20 * index, 60 + 10 * layer));
        p.drawPath(hill);
    }
    // A mast with its radio waves.
    p.setPen(QPen(QColor(60, 60, 60), 2));
    const QPointF foot(width * 0.25, height * 0.8), top(width * 0.25, height * 0.35);
    p.drawLine(foot, top);
    p.setBrush(Qt::NoBrush);
    for (int ring = 1; ring <= 3; ++ring) {
        const double r = ring * height * 0.07;
        p.drawArc(QRectF(top.x() - r, top.y() - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
        p.drawArc(QRectF(top.x() - r, top.y() - r, 2 * r, 2 * r), 135 * 16, 90 * 16);
    }
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(height / 10);
    font.setBold(true);
    p.setFont(font);
    p.drawText(image.rect().adjusted(6, 4, -6, -4), Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("QX7 sample %1").arg(index + 1));
    return image;
}

QByteArray encode(const QImage &image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", quality);
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    struct Picture
    {
        int width, height, bytes;
    };
    const Picture pictures[] = {{120, 90, 2834}, {160, 120, 5756}, {200, 150, 8352}};
    for (int i = 0; i < 3; ++i) {
        const QImage image = draw(i, pictures[i].width, pictures[i].height);
        QByteArray best;
        for (int quality = 100; quality >= 5; --quality) {
            const QByteArray bytes = encode(image, quality);
            if (bytes.size() + 4 <= pictures[i].bytes) {
                best = bytes;
                break;
            }
        }
        if (best.isEmpty()) {
            std::fprintf(stderr, "picture %d does not fit\n", i + 1);
            return 1;
        }
        const int padding = pictures[i].bytes - int(best.size()) - 4;
        QByteArray comment("\xFF\xFE", 2);
        comment.append(char((padding + 2) >> 8)).append(char((padding + 2) & 0xFF));
        comment.append(QByteArray(padding, ' '));
        best.insert(2, comment);
        QFile out(QStringLiteral("%1/sample%2.jpg").arg(dir).arg(i + 1));
        if (!out.open(QIODevice::WriteOnly) || out.write(best) != best.size())
            return 1;
        std::printf("%s: %lld bytes\n", qPrintable(out.fileName()), (long long)best.size());
    }
    return 0;
}

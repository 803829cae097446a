// What the X server shows: the scenarios' eyes for pictures and colours.
//
//   screen_pixels                    the whole screen as a binary PPM on standard output
//   screen_pixels <x> <y>            "R G B" of one pixel of the screen
//   screen_pixels <x> <y> <w> <h> <R> <G> <B> <tolerance>
//                                    how many pixels of the rectangle are within the
//                                    tolerance of that colour in each channel
//
// Pixels are read from the root window, so that what lies on top (a box over the main
// window) is what is read, as a user sees it. Colours are 8 bits a channel, on a screen of
// any depth that has a true-colour visual.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct Rgb {
    int red, green, blue;
};

// The position of a mask's lowest set bit and its width, to turn a pixel into 8 bits a
// channel.
int ChannelOf(unsigned long pixel, unsigned long mask) {
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    const unsigned long width = mask >> shift;
    return int(((pixel & mask) >> shift) * 255 / width);
}

Rgb ColourAt(XImage* image, int x, int y) {
    const unsigned long pixel = XGetPixel(image, x, y);
    return {ChannelOf(pixel, image->red_mask), ChannelOf(pixel, image->green_mask),
            ChannelOf(pixel, image->blue_mask)};
}

bool Near(Rgb actual, Rgb wanted, int tolerance) {
    return std::abs(actual.red - wanted.red) <= tolerance &&
           std::abs(actual.green - wanted.green) <= tolerance &&
           std::abs(actual.blue - wanted.blue) <= tolerance;
}

struct ImageDeleter {
    void operator()(XImage* image) const { XDestroyImage(image); }
};
using Image = std::unique_ptr<XImage, ImageDeleter>;

Image Grab(Display* display, int x, int y, int width, int height) {
    return Image(XGetImage(display, DefaultRootWindow(display), x, y, unsigned(width),
                           unsigned(height), AllPlanes, ZPixmap));
}

int WriteScreen(Display* display) {
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    const Image image = Grab(display, 0, 0, width, height);
    if (!image)
        return 1;
    std::printf("P6\n%d %d\n255\n", width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb colour = ColourAt(image.get(), x, y);
            std::putchar(colour.red);
            std::putchar(colour.green);
            std::putchar(colour.blue);
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int PrintPixel(Display* display, int x, int y) {
    const Image image = Grab(display, x, y, 1, 1);
    if (!image)
        return 1;
    const Rgb colour = ColourAt(image.get(), 0, 0);
    std::printf("%d %d %d\n", colour.red, colour.green, colour.blue);
    return 0;
}

int CountNear(Display* display, const int (&area)[4], Rgb wanted, int tolerance) {
    const Image image = Grab(display, area[0], area[1], area[2], area[3]);
    if (!image)
        return 1;
    long count = 0;
    for (int y = 0; y < area[3]; ++y)
        for (int x = 0; x < area[2]; ++x)
            count += Near(ColourAt(image.get(), x, y), wanted, tolerance);
    std::printf("%ld\n", count);
    return 0;
}

int Usage() {
    std::fprintf(stderr, "usage: screen_pixels [<x> <y> [<w> <h> <R> <G> <B> <tolerance>]]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 1 && argc != 3 && argc != 9)
        return Usage();
    int numbers[8] = {};
    for (int i = 1; i < argc; ++i)
        numbers[i - 1] = std::atoi(argv[i]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "screen_pixels: cannot open the display\n");
        return 1;
    }
    int status = 0;
    if (argc == 1)
        status = WriteScreen(display);
    else if (argc == 3)
        status = PrintPixel(display, numbers[0], numbers[1]);
    else
        status = CountNear(display, {numbers[0], numbers[1], numbers[2], numbers[3]},
                           {numbers[4], numbers[5], numbers[6]}, numbers[7]);
    if (status != 0)
        std::fprintf(stderr, "screen_pixels: the X server gave no pixels there\n");
    XCloseDisplay(display);
    return status;
}

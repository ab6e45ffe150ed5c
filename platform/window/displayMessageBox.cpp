/*
 * Opens a separate X connection, shows a fixed-size window with the message text wrapped above a
 * single OK button, and blocks until the box is dismissed. showMessageBoxOnDisplay sets the
 * locale, installs the error handlers and opens a font set. It passes that font set to layOut,
 * which calls wrap (and fittingPart for overlong words) to build one cBoxLayout. The same layout
 * sets the window's geometry and drives every redraw in draw. answer reads events until a key, a
 * click on OK or a close request ends the loop. The GC, window, font set and connection are then
 * released in the reverse order of their creation.
 */
#include "platform/window/displayMessageBox.h"

#include "platform/text/textParts.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <clocale>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// Gap in pixels around the text, between the text and the button, and below the button.
constexpr int margin = 16;
// Upper limit on the wrapping width; layOut lowers it further on narrow screens.
constexpr int widestText = 560;
constexpr int buttonWidth = 88;
constexpr int buttonHeight = 28;

// Xlib's own handlers end the process through exit(), which would run the exit handlers of the
// program this process was copied from.
int onDisplayLost(Display*)
{
    ::_exit(1);
}

// Returning 0 ignores a refused request, such as a property the server rejects, so Xlib's default
// handler does not end the process and the box carries on.
int onRequestRefused(Display*, XErrorEvent*)
{
    return 0;
}

// Pixel advance of a UTF-8 string in the font set; used for wrapping, sizing the box and centring
// "OK".
int widthOf(XFontSet fonts, const std::string& text)
{
    return Xutf8TextEscapement(fonts, text.data(), static_cast<int>(text.size()));
}

// The longest start of a word that fits, cut between characters (never inside one).
size_t fittingPart(XFontSet fonts, const std::string& word, int width)
{
    // Each candidate length `at` is tried only where the next byte is not a UTF-8 continuation
    // byte (10xxxxxx), so every prefix measured ends on a character boundary.
    size_t fits = 0;
    for (size_t at = 1; at <= word.size(); ++at) {
        const bool characterEnds = at == word.size() || (static_cast<unsigned char>(word[at]) & 0xC0) != 0x80;
        if (!characterEnds)
            continue;
        // Each added character widens the prefix, so the first prefix that is too wide ends the
        // search.
        if (widthOf(fonts, word.substr(0, at)) > width)
            break;
        fits = at;
    }
    // The result is never 0, so wrap's splitting loop always shortens the word and ends, even when
    // the first character alone is wider than the width.
    return std::max<size_t>(fits, 1);
}

// The text's lines, each paragraph wrapped at spaces to the width (a word wider than that is
// cut); trailing empty lines dropped.
std::vector<std::string> wrap(XFontSet fonts, const std::string& text, int width)
{
    std::vector<std::string> lines;
    forEachPart(std::string_view(text), '\n', TrailingPart::kept, [&](std::string_view paragraph) {
        std::string line;
        forEachPart(paragraph, ' ', TrailingPart::none, [&](std::string_view part) {
            std::string word(part);
            // Words join the current line while the joined text still fits. For example, line "OK
            // then" and word "fine" give "OK then fine"; if that is too wide, "OK then" is emitted
            // and "fine" starts the next line.
            const std::string joined = line.empty() ? word : line + " " + word;
            if (widthOf(fonts, joined) <= width) {
                line = joined;
                return;
            }
            if (!line.empty())
                lines.push_back(line);
            // A word wider than the whole width is split into pieces that fit, one per line; the
            // remainder becomes the current line so that later words can join it.
            while (widthOf(fonts, word) > width) {
                const size_t cut = fittingPart(fonts, word, width);
                lines.push_back(word.substr(0, cut));
                word.erase(0, cut);
            }
            line = word;
        });
        // Pushed even when empty, so an empty paragraph (two '\n' in a row) keeps its blank line.
        lines.push_back(line);
    });
    // Only trailing blank lines are dropped; blank lines between paragraphs remain.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

XFontSet openFonts(Display* display)
{
    // XCreateFontSet tries the comma-separated patterns with "fixed" as the last resort. The list
    // of charsets it could not cover is freed at once, so a font set that cannot draw some
    // characters is still used.
    char** missing = nullptr;
    int missingCount = 0;
    char* fallback = nullptr;
    XFontSet fonts =
        XCreateFontSet(display, "-*-*-medium-r-normal--*-120-*-*-*-*-*-*,-*-*-medium-r-*--*-*-*-*-*-*-*-*,fixed",
                       &missing, &missingCount, &fallback);
    if (missing)
        XFreeStringList(missing);
    return fonts;
}

// Interns the atom by name on every call; count is in items of the given format. For format 32,
// Xlib reads each item as a long, which is why the callers pass an Atom and a long.
void setProperty(Display* display, Window window, const char* name, Atom type, int format, const void* data, int count)
{
    XChangeProperty(display, window, XInternAtom(display, name, False), type, format, PropModeReplace,
                    static_cast<const unsigned char*>(data), count);
}

// Everything draw and the window need, computed once: the wrapped lines, the line spacing, the
// distance from a line's top to its baseline, the window size, and the OK rectangle in window
// coordinates.
struct cBoxLayout {
    std::vector<std::string> lines;
    int lineHeight = 0;
    int ascent = 0;
    int width = 0;
    int height = 0;
    XRectangle button{};
};

cBoxLayout layOut(Display* display, XFontSet fonts, const std::string& text)
{
    cBoxLayout box;
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    // On a 400-pixel-wide screen, 400 - 64 = 336 is below 560, so the text wraps at 336; the max
    // with 1 keeps the width positive on a very narrow screen.
    const int textWidth = std::max(1, std::min(widestText, screenWidth - 4 * margin));
    box.lines = wrap(fonts, text, textWidth);
    const XFontSetExtents* extents = XExtentsOfFontSet(fonts);
    box.lineHeight = std::max<int>(extents->max_logical_extent.height, 1);
    // max_logical_extent.y is the top of the extent measured from the baseline and is negative, so
    // its negation gives the ascent.
    box.ascent = -extents->max_logical_extent.y;
    // Starting at buttonWidth keeps the box at least as wide as the button.
    int widest = buttonWidth;
    for (const std::string& line : box.lines)
        widest = std::max(widest, widthOf(fonts, line));
    box.width = std::min(widest, textWidth) + 2 * margin;
    // For example, 3 lines of 15 pixels give textHeight 45. The button then sits at y = 16 + 45 +
    // 16 = 77, and the box height is 77 + 28 + 16 = 121.
    const int textHeight = static_cast<int>(box.lines.size()) * box.lineHeight;
    box.button = {static_cast<short>((box.width - buttonWidth) / 2), static_cast<short>(margin + textHeight + margin),
                  buttonWidth, buttonHeight};
    box.height = box.button.y + buttonHeight + margin;
    return box;
}

void draw(Display* display, Window window, GC gc, XFontSet fonts, const cBoxLayout& box)
{
    // Clears to the white background and repaints everything, because the Expose that triggers a
    // redraw may cover any part of the window.
    XClearWindow(display, window);
    for (size_t i = 0; i < box.lines.size(); ++i) {
        const std::string& line = box.lines[i];
        // Line i has its baseline at margin + ascent + i * lineHeight.
        Xutf8DrawString(display, window, fonts, gc, margin, margin + box.ascent + static_cast<int>(i) * box.lineHeight,
                        line.data(), static_cast<int>(line.size()));
    }
    const XRectangle& b = box.button;
    XDrawRectangle(display, window, gc, b.x, b.y, b.width, b.height);
    // The default button: Enter presses it.
    XDrawRectangle(display, window, gc, b.x + 2, b.y + 2, b.width - 4, b.height - 4);
    const std::string ok = "OK";
    // "OK" is centred horizontally by its measured width, and vertically by placing one line box
    // of lineHeight in the middle of the button.
    Xutf8DrawString(display, window, fonts, gc, b.x + (b.width - widthOf(fonts, ok)) / 2,
                    b.y + (b.height - box.lineHeight) / 2 + box.ascent, ok.data(), static_cast<int>(ok.size()));
}

// Half-open test: the right and bottom edges count as outside.
bool inside(const XRectangle& r, int x, int y)
{
    return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

// Until the player closes the box.
void answer(Display* display, Window window, GC gc, XFontSet fonts, const cBoxLayout& box)
{
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom close = XInternAtom(display, "WM_DELETE_WINDOW", False);
    // Set only when the left button goes down on OK. A release then counts only if it is also on
    // OK, so pressing and dragging off the button cancels.
    bool pressed = false;
    for (;;) {
        XEvent e;
        XNextEvent(display, &e);
        switch (e.type) {
        case Expose:
            // count 0 marks the last Expose of a series, so the window is redrawn once per series
            // rather than once per rectangle.
            if (e.xexpose.count == 0)
                draw(display, window, gc, fonts, box);
            break;
        case KeyPress: {
            // Index 0 gives the unshifted keysym, so modifiers do not change which keys dismiss
            // the box.
            const KeySym key = XLookupKeysym(&e.xkey, 0);
            if (key == XK_Return || key == XK_KP_Enter || key == XK_Escape || key == XK_space)
                return;
            break;
        }
        case ButtonPress: pressed = e.xbutton.button == Button1 && inside(box.button, e.xbutton.x, e.xbutton.y); break;
        case ButtonRelease:
            if (pressed && e.xbutton.button == Button1 && inside(box.button, e.xbutton.x, e.xbutton.y))
                return;
            pressed = false;
            break;
        case ClientMessage:
            // The window manager sends this when its close control is used; XSetWMProtocols in
            // showMessageBoxOnDisplay asks for it.
            if (e.xclient.message_type == protocols && static_cast<Atom>(e.xclient.data.l[0]) == close)
                return;
            break;
        default: break;
        }
    }
}

} // namespace

bool showMessageBoxOnDisplay(const std::string& title, const std::string& text)
{
    // The player's language picks the fonts that can draw the text.
    if (!std::setlocale(LC_ALL, "") || !XSupportsLocale())
        std::setlocale(LC_ALL, "C");
    // Installed before XOpenDisplay so the handlers cover the whole connection.
    XSetIOErrorHandler(&onDisplayLost);
    XSetErrorHandler(&onRequestRefused);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XFontSet fonts = openFonts(display);
    if (!fonts) {
        XCloseDisplay(display);
        return false;
    }
    const cBoxLayout box = layOut(display, fonts, text);
    const int screen = DefaultScreen(display);
    // Centred on the screen, clamped to 0 when the box is larger than the screen.
    const int left = std::max(0, (DisplayWidth(display, screen) - box.width) / 2);
    const int top = std::max(0, (DisplayHeight(display, screen) - box.height) / 2);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), left, top,
                                              static_cast<unsigned>(box.width), static_cast<unsigned>(box.height), 0,
                                              BlackPixel(display, screen), WhitePixel(display, screen));
    XSizeHints size{};
    // Equal minimum and maximum sizes ask the window manager not to resize the box, whose layout
    // is fixed.
    size.flags = PPosition | PMinSize | PMaxSize;
    size.x = left;
    size.y = top;
    size.min_width = size.max_width = box.width;
    size.min_height = size.max_height = box.height;
    XClassHint kind{const_cast<char*>("ovenrush"), const_cast<char*>("Ovenrush")};
    Xutf8SetWMProperties(display, window, title.c_str(), title.c_str(), nullptr, 0, &size, nullptr, &kind);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    // UTF-8 title for window managers that read _NET_WM_NAME rather than the locale-encoded
    // WM_NAME set just above.
    setProperty(display, window, "_NET_WM_NAME", utf8, 8, title.data(), static_cast<int>(title.size()));
    const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    setProperty(display, window, "_NET_WM_WINDOW_TYPE", XA_ATOM, 32, &dialog, 1);
    const long pid = ::getpid();
    setProperty(display, window, "_NET_WM_PID", XA_CARDINAL, 32, &pid, 1);
    Atom close = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &close, 1);
    // ClientMessage events are delivered without a mask, so these four masks plus WM_DELETE_WINDOW
    // cover every case answer handles.
    XSelectInput(display, window, ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask);
    GC gc = XCreateGC(display, window, 0, nullptr);
    XSetForeground(display, gc, BlackPixel(display, screen));
    // No draw call here: the first Expose after mapping triggers it.
    XMapRaised(display, window);
    answer(display, window, gc, fonts, box);
    XFreeGC(display, gc);
    XDestroyWindow(display, window);
    XFreeFontSet(display, fonts);
    XCloseDisplay(display);
    // True only after the box was shown and then dismissed.
    return true;
}

} // namespace platform

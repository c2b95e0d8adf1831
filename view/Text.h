// The text tool bar. Only its frame drawing is here so far: the selection uses it too.
#pragma once

class TTextForm {
public:
    // Draws ActiveView's selection frame again, capturing nothing.
    static void DrawAreaFrame();
};

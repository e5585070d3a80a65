#pragma once
// The page's JavaScript glue (web_glue.js) as the C++ side calls it: the canvas, text
// measuring, emoji pixels, Web Audio, storage, share, links and notifications.
#include <cstddef>
#include <cstdint>

extern "C" {

// ---- canvas
// The drawing area: CSS width and height, device pixel ratio, and the safe-area insets
// (top, right, bottom, left) in CSS pixels; out holds 7 floats. Returns 1 when any of it
// changed since the last call, or the canvas lost its pixels.
int ws_canvas_metrics(float* out);
// Draws one frame from a display list of floats (see WebCanvas.cpp for the operations);
// texts point into the bytes at strings. With an area (whole device pixels, width above
// zero) only that area is cleared and drawn, over the last frame; that returns 0, drawing
// nothing, when the canvas no longer holds the last frame (resized, context lost).
int ws_canvas_draw(const float* ops, size_t count, const char* strings, float clearR, float clearG, float clearB,
                   float areaX, float areaY, float areaW, float areaH);
// Makes picture id from straight-alpha RGBA pixels; with a name, the page keeps the
// picture (and its nine-slice borders: left, top, right, bottom) for the next visit.
void ws_picture_upload(int id, const uint8_t* rgba, int width, int height, const char* name, size_t nameLength,
                       const float* borders);
// Makes picture id from the one of that name kept from an earlier visit, if the page has
// it: then 1, with out = width, height, borders (left, top, right, bottom).
int ws_picture_kept(const char* name, size_t nameLength, int id, float* out);
// A digest of picture id's pixels as the page holds them (test builds).
uint32_t ws_test_picture_digest(int id);
// Width in CSS pixels of one line set in the page's sans-serif font at size px.
float ws_text_width(const char* utf8, size_t length, float size, int bold);
// The colour emoji of a UTF-8 text as RGBA pixels in a block from malloc (the caller
// frees it), or null; width and height through the pointers.
uint8_t* ws_emoji_pixels(const char* utf8, size_t length, int* width, int* height);

// ---- sound: clips by their path in the virtual file system
void ws_sound_play(int voice, const char* path, int loop, float volume);
// Fetches a clip after the page's first frame (the clips are not in the start-up package).
void ws_sound_prefetch(const char* path);
void ws_sound_stop(int voice);
void ws_sound_volume(int voice, float volume);
int ws_sound_playing(int voice);
void ws_sound_pause(int paused);

// ---- storage: the data folder in IndexedDB
// Writes one file of the data folder (as it is now) to IndexedDB, or removes it there;
// quietly does nothing when the page has no persistent storage.
void ws_storage_put(const char* path, int removed);

// ---- the rest of the browser
// navigator.languages joined by commas ("es-ES,es,en"), in a block from malloc (the caller frees it).
char* ws_languages();
// 1: the share sheet has it, 2: copied to the clipboard, 0: neither.
int ws_share_text(const char* text, const char* subject);
int ws_open_url(const char* url);
void ws_notify(const char* title, const char* body);
// Vibrates on, pauses, vibrates again (milliseconds; zeros are left out).
void ws_vibrate(int on, int off, int again);
// Goes back past the page's own history entry; 0 when there is nothing to go back to.
int ws_leave_page();
}

#pragma once
// Loading the GL driver's libraries ahead of the first window.
//
// On a software rasteriser most of the time from process start to the first window goes to
// the dynamic loader mapping and relocating the driver (its compiler back end alone is over
// 100 MB). None of that needs the window, so the game's entry starts it here, on a thread
// of its own, while the start-up finds its content, starts its services and reads its
// settings; the window's own load of the driver then finds the libraries in place.
//
// What to load is what this user's last OpenGL start loaded: the OpenGL device records the
// libraries that came in between the entry and its context (a list in the cache folder,
// with the key of the driver that loaded them). Without a list nothing is preloaded and the
// start records one; a list of another driver is dropped, to be recorded anew next time.
// Only libraries that root owns, in folders only root can write, are ever loaded from it.
namespace plat::gpu {

// Once per process, in the entry, before anything opens the display. Nothing when headless.
void StartDriverPreload();

} // namespace plat::gpu

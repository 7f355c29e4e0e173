#pragma once
// The pictures of the dialer's cells, shared by every cell of the process that shows one: each
// picture file (or contact picture) is decoded once, off the painting thread, into a copy of
// the size the largest cell asking for it needs; each cell then scales its own thumbnail from
// that copy. A paint never waits for a decode: it asks, draws the name meanwhile and is
// repainted when the picture arrives. A dialog that sets a picture may wait for it.
//
// What is kept: the decoded copies, and of a failed decode only its failure. A contact's
// picture is read from the store for each decode and let go when the decode ends; a larger
// cell reads it again.
//
// All calls come from the painting thread; the decodes run on a thread of their own, started
// when one is asked for and ending when none is left.
#include <windows.h>

#include <string>
#include <vector>

#include "screen/imaging.h"
#include "owners/raii.h"

namespace cell_pictures {

// What to decode: an image file, or the bytes of a contact's picture (read from the contact
// store on the painting thread, which owns that store).
struct Source {
    std::wstring file;
    DWORD contactId = 0;
};

// A picture ready to be scaled for a cell: the decoded copy and the source picture's size.
struct Picture {
    raii::ComPtr<IImage> image;
    SIZE imageSize = {0, 0};
};

enum class State { kReady, kPending, kFailed };

// The picture of `source` at least `width` x `height` when one is ready; otherwise a decode at
// that size is asked for (once, whatever the number of cells asking) and kPending answered.
// kFailed with the decoder's error in `failure` and the tick of the failure in `failTick`.
// `readBytes` reads a contact's picture when its decode must be asked for, and once after each
// StoreMayHaveChanged (not called for a file, nor while a decode of the size asked is
// pending); its failure is answered as kFailed at once.
using ByteReader = HRESULT (*)(void* context, DWORD contactId, std::vector<BYTE>& bytes);
State Find(const Source& source, UINT width, UINT height, Picture& picture, HRESULT& failure,
           DWORD& failTick, ByteReader readBytes = nullptr, void* context = nullptr);

// Forgets what is known of `source` (the picture may have changed): the next Find decodes it
// again. A decode under way for it is let finish and thrown away.
void Forget(const Source& source);

// A list loaded again takes the contact store's pictures as they are now: the next Find of each
// contact's picture reads it from the store again and keeps the decoded copy only when the
// picture is the same; a changed picture is decoded again, a missing one fails, and a failed
// one is tried again.
void StoreMayHaveChanged();

// Counts the decodes that ended (with a picture or a failure): a painter that saw it change
// repaints.
unsigned Arrivals();
// True while decodes are asked for or running.
bool Busy();
// Waits up to `timeoutMs` for every decode asked so far to end; true when none is left.
// Answers sent messages meanwhile (the decoder thread sends none, but a dialog's owner and
// the system may), so that nothing that sends to the waiting dialog waits on the decode.
bool WaitUntilIdle(DWORD timeoutMs);

// A window whose paint asked for a picture is invalidated when that picture arrives (a
// dialog's list: a panel on the home screen repaints from its timer instead).
void RepaintOnArrival(HWND window);

}  // namespace cell_pictures

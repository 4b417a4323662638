package com.quorviks.Tovarin;

import java.util.function.Consumer;

/**
 * The Java end of the game library's message bridge. The library calls {@link #RecieveCppMessage}
 * with one JSON text per message; the app answers through {@link #CPPNativeCallHandler}, from any
 * thread (a reply from another one is handled at the game's next frame).
 */
public final class AndroidNDKHelper {
    /** System property naming the game library file to load; unset when the host loads it itself. */
    public static final String LIBRARY_PROPERTY = "tovarin.library";

    private static volatile Consumer<String> listener;

    static {
        String library = System.getProperty(LIBRARY_PROPERTY);
        if (library != null && !library.isEmpty()) {
            System.load(library);
        }
    }

    private AndroidNDKHelper() {}

    /** Sets who handles the library's messages (null: they are dropped). */
    public static void setListener(Consumer<String> messageListener) {
        listener = messageListener;
    }

    /** Called by the library with one message text (the name is the library's, spelling included). */
    public static void RecieveCppMessage(String message) {
        Consumer<String> current = listener;
        if (current != null) {
            current.accept(message);
        }
    }

    /** Sends one reply text to the library. */
    public static native void CPPNativeCallHandler(String message);
}

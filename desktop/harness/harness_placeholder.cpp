// Harness sources land here.

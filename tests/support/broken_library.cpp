// A shared library without a single function: built under the file names of libraries the engine
// opens on first use, it stands in for them where a test plays a machine on which they are broken.

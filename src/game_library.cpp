// Placeholder until the launch entries land.

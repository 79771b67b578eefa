// Remote storage, stats and leaderboards in PostgreSQL (not connected yet).
export async function openStorage() {
  console.error('ferrolune server: stand-in: storage calls are refused until the PostgreSQL storage is connected');
  return null;
}
